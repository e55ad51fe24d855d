// Parser test fixtures: Rust text lexed into a token buffer in which
// `$( ... )` stands for an invisible group (what a macro fragment becomes)
// and `$crate` for the compiler's `$crate` identifier, with helpers that
// print ranges and locate spans.
#ifndef TRELMO_TESTS_PARSER_PARSE_FIXTURE_H_
#define TRELMO_TESTS_PARSER_PARSE_FIXTURE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "base/span.h"
#include "lexer/lexer.h"
#include "tokens/token_buffer.h"
#include "tokens/token_stream.h"

namespace trelmo::testing {

struct ParseFixture {
  Lexed lexed;
  TokenBuffer tokens;
  // For each token of `tokens`, the lexed token it was made from.
  std::vector<uint32_t> origin;
};

// On the heap, so that parsed items may point at `tokens`.
std::unique_ptr<ParseFixture> parse_fixture(std::string_view source);

// The token-wise text of a range or a stream (see tools/printer.h).
std::string print(const TokenBuffer& tokens, TokenRange range);
std::string print(const TokenStream& stream, const TokenBuffer& tokens);
// Rust text in the same token-wise form, to compare with.
std::string norm(std::string_view rust_text);

// Where a span points: `LINE:COL` in the fixture's source, or `site`.
std::string fixture_position(const ParseFixture& fixture, Span span);
// The first message of an error and where it starts: "3:5 message".
std::string describe_error(const ParseFixture& fixture, const Error& error);

}  // namespace trelmo::testing

#endif  // TRELMO_TESTS_PARSER_PARSE_FIXTURE_H_
