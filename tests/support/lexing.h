// Lexing fixtures for tests: lexed sources that own their text, lexing
// errors, and a compact one-line dump of token trees.
#ifndef TRELMO_TESTS_SUPPORT_LEXING_H_
#define TRELMO_TESTS_SUPPORT_LEXING_H_

#include <string>
#include <string_view>

#include "lexer/lexer.h"
#include "tokens/token_buffer.h"

namespace trelmo::testing {

// Lexes `source`, failing the current test on a lexing error. The result
// keeps its own copy of the text (in its token buffer's arena, which also
// backs `map.source`), so the caller may pass a temporary.
Lexed lex_for_test(std::string_view source);

// The error of a source that must not lex; fails the test when it lexes.
LexError lex_error_for_test(std::string_view source);

// The trees of `range` on one line, separated by spaces: `I(name)` for an
// identifier, `P(c)` for alone and `J(c)` for joint punctuation, `L(text)`
// for a literal, a group as its delimiters around its trees (`«` `»` for an
// invisible group): `'a: ::x` dumps as `J(') I(a) P(:) J(:) P(:) I(x)`.
std::string dump_tokens(const TokenBuffer& tokens, TokenRange range);
std::string dump_tokens(const TokenBuffer& tokens);

}  // namespace trelmo::testing

#endif  // TRELMO_TESTS_SUPPORT_LEXING_H_
