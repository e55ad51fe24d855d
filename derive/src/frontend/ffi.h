// The C surface through which the proc-macro crate calls the core: one call
// per derive use, bytes in and bytes out (formats in wire/wire.h).
#ifndef TRELMO_FRONTEND_FFI_H_
#define TRELMO_FRONTEND_FFI_H_

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// `*output` holds an output buffer: the derive's items, or compile errors
// at the call site: an input buffer of another wire format version as the
// error naming both versions; a malformed input buffer, an unknown derive
// and any failure inside the core as an internal error.
#define TRELMO_EXPAND_OK 0
// The core failed and could not even build the error (out of memory);
// `*output` is null.
#define TRELMO_EXPAND_NO_ANSWER 1
// `output` or `output_len` is null; nothing was done.
#define TRELMO_EXPAND_BAD_ARGUMENTS 2

// The low 8 bits of trelmo_expand's `derive` word: the derive number.
#define TRELMO_EXPAND_DERIVE_MASK 0xffu
// Option bits of the `derive` word, above the derive number. Compact
// checks: one field-trait assertion item per declaration (per variant of
// an enum) holding every field's check, instead of one item per field.
#define TRELMO_EXPAND_COMPACT_CHECKS (1u << 8)

// Runs the derive numbered by the low 8 bits of `derive` (in registration
// order, frontend/entry.h) over the input buffer, with the options its
// TRELMO_EXPAND_* option bits ask for; an unknown derive number or option
// bit is an internal error. On TRELMO_EXPAND_OK the answer must be released
// with trelmo_free_output. Never throws and never aborts.
int trelmo_expand(uint32_t derive, const uint8_t* input, size_t input_len,
                  uint8_t** output, size_t* output_len);

// Releases an answer of trelmo_expand; null is ignored.
void trelmo_free_output(uint8_t* output, size_t output_len);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // TRELMO_FRONTEND_FFI_H_
