// Building and reading a TokenBuffer; keyword classification.
#include "tokens/token_buffer.h"

namespace trelmo {

// Overwrites whatever `end` the caller left in the token, since only the buffer knows the index it
// lands at.
uint32_t TokenBuffer::push_leaf(Token token) {
  uint32_t index = size();
  token.end = index + 1;
  tokens_.push_back(token);
  return index;
}

// Starts the group as if empty, ending just past itself; `end` is right only once close_group is
// given the returned index.
uint32_t TokenBuffer::open_group(Delimiter delimiter, Span span,
                                 bool from_input) {
  Token token;
  token.kind = TokenKind::kGroup;
  token.delimiter = delimiter;
  token.span = span;
  token.from_input = from_input;
  uint32_t index = size();
  token.end = index + 1;
  tokens_.push_back(token);
  return index;
}

// Everything pushed since open_group becomes the group's contents: a group at 2 with leaves 3 and
// 4 closes at size 5, so its `end` is 5.
void TokenBuffer::close_group(uint32_t group) { tokens_[group].end = size(); }

// Touches lexed strings too if they are already pushed, so it belongs before them.
void TokenBuffer::mark_all_as_input() {
  for (uint32_t i = 0; i < size(); ++i) {
    tokens_[i].from_input = true;
    tokens_[i].span = Span::of_token(i);
  }
}

// A null result means no record for this literal, which differs from a record whose `lexed` is
// false.
const LexedString* TokenBuffer::lexed_string(uint32_t literal) const {
  for (const LexedString& string : strings_) {
    if (string.literal == literal) return &string;
  }
  return nullptr;
}

// Only an input group has separate delimiter spans, built from its index; a group made from a
// literal's contents has just the one span it carries.
Span TokenBuffer::open_span(uint32_t index) const {
  const Token& token = tokens_[index];
  if (token.kind != TokenKind::kGroup || !token.from_input) return token.span;
  return Span::of_token(index, Span::Part::kOpen);
}

Span TokenBuffer::close_span(uint32_t index) const {
  const Token& token = tokens_[index];
  if (token.kind != TokenKind::kGroup || !token.from_input) return token.span;
  return Span::of_token(index, Span::Part::kClose);
}

Span TokenBuffer::first_span(TokenRange range) const {
  if (range.empty()) return Span::call_site();
  return tokens_[range.begin].span;
}

Span TokenBuffer::last_span(TokenRange range) const {
  if (range.empty()) return Span::call_site();
  uint32_t last = range.begin;
  // Hops from tree to tree through `end`, so a trailing group yields the group's own span, not
  // that of its last inner token. With a leaf at 0 and a group at 1 ending at 4, the loop visits 0
  // and 1.
  for (uint32_t i = range.begin; i < range.end; i = tokens_[i].end) last = i;
  return tokens_[last].span;
}

// Compares exact text, case included, so `r#match` is not a keyword here while its unraw() form
// is.
bool is_keyword(StringView text) {
  static constexpr StringView kKeywords[] = {
      "as",      "async",  "await",    "break",  "const",  "continue",
      "crate",   "dyn",    "else",     "enum",   "extern", "false",
      "fn",      "for",    "if",       "impl",   "in",     "let",
      "loop",    "match",  "mod",      "move",   "mut",    "pub",
      "ref",     "return", "self",     "Self",   "static", "struct",
      "super",   "trait",  "true",     "type",   "unsafe", "use",
      "where",   "while",  "abstract", "become", "box",    "do",
      "final",   "macro",  "override", "priv",   "typeof", "unsized",
      "virtual", "yield",  "try",      "_"};
  for (StringView keyword : kKeywords) {
    if (keyword == text) return true;
  }
  return false;
}

StringView unraw(StringView ident_text) {
  // A bare `r#` is left whole, so stripping never yields an empty name.
  if (ident_text.size() > 2 && ident_text[0] == 'r' && ident_text[1] == '#') {
    return ident_text.substr(2);
  }
  return ident_text;
}

}  // namespace trelmo
