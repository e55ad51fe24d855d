// The bridge's side of the wire, in C++: encoding input buffers and reading
// answers back, so that tests, fuzzers and trelmo-expand can stand in for
// the compiler. Not part of the derive: the Rust bridge does this there.
#ifndef TRELMO_STANDALONE_WIRE_PEER_H_
#define TRELMO_STANDALONE_WIRE_PEER_H_

#include <cstdint>

#include "base/result.h"
#include "base/vec.h"
#include "tokens/token_buffer.h"
#include "tokens/token_stream.h"
#include "wire/wire.h"

namespace trelmo {

// A header of `mark` (kWireInputMark or kWireAnswerMark) and `version`,
// after what `out` holds: encode_input writes the input's; tests and
// fuzzers write any.
void encode_header(const uint8_t (&mark)[4], uint32_t version,
                   Vec<uint8_t>* out);

// The inverse of decode_input: the header, the item's tokens, then its
// lexed strings.
void encode_input(const TokenBuffer& tokens, Vec<uint8_t>* out);

// Encodes output tokens into `out`, after what it holds, as the core
// answers a call.
void encode_output(const TokenStream& stream, Vec<uint8_t>* out);

// Decodes an output buffer, checking that it is of this version and well
// formed, and that every copy and span refers to one of `input_size` input
// tokens. Text runs are lexed with the core's lexer, as the compiler lexes
// them.
[[nodiscard]] Result<TokenStream> decode_output(const uint8_t* data,
                                                size_t size,
                                                uint32_t input_size);

}  // namespace trelmo

#endif  // TRELMO_STANDALONE_WIRE_PEER_H_
