// The extern "C" surface: decodes the input buffer, runs the derive and
// encodes its answer. Nothing may unwind into the Rust caller, so every
// exception ends here as an internal error at the call site.
#include "frontend/ffi.h"

#include <new>
#include <utility>

#include "base/string_view.h"
#include "frontend/entry.h"
#include "wire/wire.h"

namespace trelmo {

namespace {

// Encodes the answer straight into the buffer that trelmo_free_output
// releases, allocated once at its final size: the side that allocates is
// the side that frees.
void ffi_answer(const TokenStream& stream, uint8_t** output, size_t* output_len,
                AnswerHeader header = AnswerHeader::kWritten) {
  OutputEncoding encoding(stream, header);
  size_t size = encoding.size();
  uint8_t* buffer = new uint8_t[size];
  encoding.write(buffer);
  *output = buffer;
  *output_len = size;
}

void ffi_internal_error(StringView what, uint8_t** output, size_t* output_len) {
  ffi_answer(compile_error_form(Error::at_call_site(
                 diagnostic_message(Diag::kInternalError, what))),
             output, output_len);
}

void ffi_expand(uint32_t word, const uint8_t* input, size_t input_len,
                uint8_t** output, size_t* output_len) {
  if (input == nullptr && input_len != 0) {
    ffi_internal_error("no input buffer", output, output_len);
    return;
  }
  // The version decides how to read everything else, the derive word
  // included. A bridge of another version is told so in words it can read:
  // the first format's bridge reads answers without a header.
  const uint32_t version = wire_input_version(input, input_len);
  if (version != kWireFormatVersion) {
    ffi_answer(
        compile_error_form(wire_version_error(version, kWireFormatVersion)),
        output, output_len,
        version == kWireNoVersion ? AnswerHeader::kLeftOut
                                  : AnswerHeader::kWritten);
    return;
  }
  uint32_t derive = word & TRELMO_EXPAND_DERIVE_MASK;
  uint32_t option_bits = word & ~TRELMO_EXPAND_DERIVE_MASK;
  if (derive >= kDeriveCount) {
    Text what("unknown derive number ");
    what.append_decimal(derive);
    ffi_internal_error(what.view(), output, output_len);
    return;
  }
  // A bit this core does not know would be an option silently ignored.
  uint32_t unknown_bits = option_bits & ~uint32_t{TRELMO_EXPAND_COMPACT_CHECKS};
  if (unknown_bits != 0) {
    Text what("unknown option bits ");
    what.append_decimal(unknown_bits);
    ffi_internal_error(what.view(), output, output_len);
    return;
  }
  DeriveOptions options;
  options.compact_checks = (option_bits & TRELMO_EXPAND_COMPACT_CHECKS) != 0;
  Result<TokenBuffer> tokens = decode_input(input, input_len);
  if (!tokens.ok()) {
    ffi_internal_error(tokens.error().first_text(), output, output_len);
    return;
  }
  ffi_answer(answer_tokens(run_derive(static_cast<DeriveKind>(derive),
                                      tokens.value(), options)),
             output, output_len);
}

// The answer to a call that threw: the error as compile-error tokens if
// there is memory left to build them.
int ffi_report(StringView what, uint8_t** output, size_t* output_len) noexcept {
  try {
    ffi_internal_error(what, output, output_len);
    return TRELMO_EXPAND_OK;
  } catch (...) {
    *output = nullptr;
    *output_len = 0;
    return TRELMO_EXPAND_NO_ANSWER;
  }
}

}  // namespace

}  // namespace trelmo

extern "C" int trelmo_expand(uint32_t derive, const uint8_t* input,
                             size_t input_len, uint8_t** output,
                             size_t* output_len) {
  if (output == nullptr || output_len == nullptr) {
    return TRELMO_EXPAND_BAD_ARGUMENTS;
  }
  *output = nullptr;
  *output_len = 0;
  try {
    trelmo::ffi_expand(derive, input, input_len, output, output_len);
    return TRELMO_EXPAND_OK;
  } catch (const std::bad_alloc&) {
    return trelmo::ffi_report("out of memory", output, output_len);
  } catch (const std::exception& e) {
    return trelmo::ffi_report(e.what(), output, output_len);
  } catch (...) {
    return trelmo::ffi_report("unknown exception", output, output_len);
  }
}

extern "C" void trelmo_free_output(uint8_t* output, size_t output_len) {
  static_cast<void>(output_len);
  delete[] output;
}
