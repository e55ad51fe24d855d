// The wire format between the compiler bridge and the core: the input token
// trees flattened into one buffer, and the output answered in one buffer.
#ifndef TRELMO_PLATFORM_WIRE_H_
#define TRELMO_PLATFORM_WIRE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/result.h"
#include "platform/token_buffer.h"
#include "platform/token_stream.h"

namespace trelmo {

// Decodes an input buffer into tokens whose text views point into `data`,
// which must outlive the result. Malformed input is an error, never a crash.
[[nodiscard]] Result<TokenBuffer> decode_input(const uint8_t* data,
                                               size_t size);
// The inverse, for tests and fuzzing.
void encode_input(const TokenBuffer& tokens, std::vector<uint8_t>* out);

// Encodes output tokens; copies refer to input token indices.
void encode_output(const TokenStream& stream, std::vector<uint8_t>* out);
// Decodes an output buffer, checking that it is well formed and that every
// copy and span refers to one of `input_size` input tokens (tests, fuzzing).
[[nodiscard]] Result<TokenStream> decode_output(const uint8_t* data,
                                                size_t size,
                                                uint32_t input_size);

}  // namespace trelmo

#endif  // TRELMO_PLATFORM_WIRE_H_
