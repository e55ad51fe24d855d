// The parser of Rust syntax over token buffers: one item declaration, types,
// paths, expressions, where-predicates and attribute arguments.
#ifndef TRELMO_PARSER_PARSER_H_
#define TRELMO_PARSER_PARSER_H_

#include <cstdint>

#include "base/diagnostic.h"
#include "base/int128.h"
#include "base/result.h"
#include "base/string_view.h"
#include "base/vec.h"
#include "parser/syntax.h"
#include "tokens/token_buffer.h"

namespace trelmo {

// How deep groups, types, expressions and generics may nest before a parse
// fails with an error instead of exhausting the stack.
inline constexpr int kMaxNestingDepth = 256;

// A position in a token range, and the span that "end of input" errors point
// at (the closing delimiter of the group being read, or the call site).
// Invisible groups are entered transparently by the token readers below:
// stepping past a None-delimited group's last inner token lands on the token
// after the group, because the buffer is flat in preorder.
struct Cursor {
  const TokenBuffer* buffer = nullptr;
  uint32_t pos = 0;
  uint32_t end = 0;
  Span end_span;

  static Cursor over(const TokenBuffer& buffer, TokenRange range,
                     Span end_span) {
    return Cursor{&buffer, range.begin, range.end, end_span};
  }
  // The inner tokens of the group at `group`, ending at its closer.
  static Cursor inside(const TokenBuffer& buffer, uint32_t group) {
    return Cursor{&buffer, group + 1, buffer[group].end,
                  buffer.close_span(group)};
  }
  static Cursor inside(const TokenBuffer& buffer, TokenIndex group) {
    return inside(buffer, group.index());
  }

  [[nodiscard]] bool at_end() const { return pos >= end; }
  [[nodiscard]] const Token& token() const { return (*buffer)[pos]; }
  // The span of the current token, or end_span at the end.
  [[nodiscard]] Span span() const {
    return at_end() ? end_span : (*buffer)[pos].span;
  }
  void skip_tree() { pos = (*buffer)[pos].end; }
};

// An error at the cursor: at the current token, or at end_span as
// "unexpected end of input, <<message>>" when the cursor is at its end.
[[nodiscard]] Error error_at(const Cursor& cursor, Text message);
[[nodiscard]] Error error_at(const Cursor& cursor, Diag diag);
// `expected <<what>>` at the cursor.
[[nodiscard]] Error expected_at(const Cursor& cursor, StringView what);

// Parses the whole buffer as exactly one struct, enum or union declaration
// with its outer attributes. Anything else, or tokens after it, is an error.
[[nodiscard]] Result<Item> parse_item(const TokenBuffer& buffer);

// Each of these parses the whole range as exactly one node; leftover tokens
// are an error. `end_span` is where "unexpected end of input" points.
[[nodiscard]] Result<TokenRange> parse_type(const TokenBuffer& buffer,
                                            TokenRange range, Span end_span);
// A path as written in type position: optional leading `::`, segments with
// optional generic arguments.
[[nodiscard]] Result<TokenRange> parse_type_path(const TokenBuffer& buffer,
                                                 TokenRange range,
                                                 Span end_span);
[[nodiscard]] Result<Expr> parse_expr(const TokenBuffer& buffer,
                                      TokenRange range, Span end_span);
// Empty, or where-predicates separated by commas with an optional trailing
// comma. Each predicate is returned without its comma.
[[nodiscard]] Result<Vec<TokenRange>> parse_where_predicates(
    const TokenBuffer& buffer, TokenRange range, Span end_span);

// Cursor-level pieces that attribute readers build on. Each consumes what it
// parses and leaves the cursor after it.
[[nodiscard]] Result<TokenRange> parse_type_at(Cursor& cursor);
[[nodiscard]] Result<TokenRange> parse_expr_at(Cursor& cursor);
// A `::`-separated path whose segments may be keywords (`crate`, `self`),
// as attribute argument keys are read.
[[nodiscard]] Result<TokenRange> parse_meta_path_at(Cursor& cursor);
// Whether `range` is exactly the identifier `text`.
[[nodiscard]] bool is_single_ident(const TokenBuffer& buffer, TokenRange range,
                                   StringView text);

// Whether the cursor is at punctuation spelling `chars` (e.g. "::", "=",
// ","); `consume_punct` also steps over it. Neither makes errors.
[[nodiscard]] bool peek_punct(const Cursor& cursor, StringView chars);
bool consume_punct(Cursor& cursor, StringView chars);

// The tokens between an attribute's delimiters (parentheses, brackets or
// braces), as a cursor ending at the closer. A bare attribute fails with
// "expected attribute arguments in parentheses: #[<<path>>(...)]" at its path,
// a name-value one with "expected parentheses: #[<<path>>(...)]" at the `=`.
[[nodiscard]] Result<Cursor> attribute_arguments(const TokenBuffer& buffer,
                                                 const Attribute& attr);

// A string literal's value and suffix, from its exact text (`"a\n"`,
// `r#"x"#`, `"x"suffix`); fails for text that is not a string literal.
struct StringLiteral {
  Text value;
  StringView suffix;
};
// A hexadecimal digit's value, or -1 for any other character.
[[nodiscard]] int hex_digit_value(char c);
// The character a one-letter escape stands for (`n` in `\n`, `'`, `0`, ...);
// false for any other letter.
[[nodiscard]] bool escape_char_value(char name, char* value);
[[nodiscard]] bool is_string_literal(StringView text);
[[nodiscard]] Result<StringLiteral> parse_string_literal(StringView text,
                                                         Span span);

// The value of an integer literal's text, whatever its radix, digit
// separators or suffix, as an unsigned 128-bit number. Fails at `span` with
// "number too large to fit in target type" above 2^128 - 1 and with
// "invalid digit found in string" for text that begins with '-' or holds a
// digit its radix does not allow.
[[nodiscard]] bool is_integer_literal(StringView text);
[[nodiscard]] Result<Int128> integer_literal_value(StringView text, Span span);
// The same, limited to 32 bits ("number too large to fit in target type").
[[nodiscard]] Result<uint32_t> integer_literal_u32(StringView text, Span span);

}  // namespace trelmo

#endif  // TRELMO_PARSER_PARSER_H_
