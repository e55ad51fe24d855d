// A Rust lexer producing the token model the compiler hands a derive, for
// tests, benchmarks, fuzzing and trelmo-expand: the derive itself is handed
// tokens the compiler lexed, string values included.
#ifndef TRELMO_LEXER_LEXER_H_
#define TRELMO_LEXER_LEXER_H_

#include <cstdint>

#include "base/result.h"
#include "base/string_view.h"
#include "base/text.h"
#include "base/vec.h"
#include "tokens/token_buffer.h"

namespace trelmo {

// Where each token of a lexed source came from, as byte offsets into it.
struct SourceMap {
  StringView source;
  Vec<uint32_t> start;  // per token: its first byte (a group's opener)
  Vec<uint32_t> close;  // per token: a group's closer (leaves: start)
};

struct Lexed {
  TokenBuffer tokens;  // every token from_input, spanned at itself
  SourceMap map;
};

struct LexError {
  Text message;
  uint32_t offset = 0;
};

// Lexes a whole source text. `source` must outlive the result. Doc comments
// become `#[doc = "..."]` (and `#![doc = "..."]`) exactly as the compiler
// hands them to a derive, and the values of the string literals in leading
// `#[trelmo ...]` and `#[zeroable ...]` attributes are lexed after the item
// as the compiler side lexes them (TokenBuffer::lexed_string); a lexing
// error is reported, never a crash.
[[nodiscard]] bool lex_source(StringView source, Lexed* out, LexError* error);

// Lexes text made inside the core (a string literal's value). The text is
// copied into the buffer's arena; every token carries `span` and is not an
// input token. A lexing error is reported at `span`.
[[nodiscard]] Result<TokenBuffer> lex_fragment(StringView source, Span span);

// The 1-based line and column of a byte offset, columns counted in
// characters as rustc counts them.
void line_column(StringView source, uint32_t offset, uint32_t* line,
                 uint32_t* column);

}  // namespace trelmo

#endif  // TRELMO_LEXER_LEXER_H_
