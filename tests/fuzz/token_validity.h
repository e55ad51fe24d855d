// Whether token text is what the compiler hands over and accepts back: the
// identifiers and literals that the bridge can turn into compiler tokens.
#ifndef TRELMO_TESTS_FUZZ_TOKEN_VALIDITY_H_
#define TRELMO_TESTS_FUZZ_TOKEN_VALIDITY_H_

#include <string_view>

#include "lexer/lexer.h"
#include "lexer/lexer_chars.h"
#include "tokens/token_buffer.h"

namespace trelmo::fuzz {

// `name`, `r#name` or `$crate`, as the compiler prints identifiers; path
// keywords and `_` have no raw form.
inline bool is_ident_text(std::string_view text) {
  if (text == "$crate") return true;
  bool raw = text.size() > 2 && text.substr(0, 2) == "r#";
  std::string_view name = raw ? text.substr(2) : text;
  if (name.empty() || find_invalid_utf8(name) != std::string_view::npos) {
    return false;
  }
  if (raw && (name == "_" || name == "self" || name == "Self" ||
              name == "super" || name == "crate")) {
    return false;
  }
  for (size_t at = 0; at < name.size();) {
    lex::Decoded d = lex::decode_at(name, at);
    bool ok = at == 0 ? lex::is_ident_start(d.value)
                      : lex::is_ident_continue(d.value);
    if (!ok) return false;
    at += d.size;
  }
  return true;
}

// Exactly one literal token as the lexer reads it, or a number with a
// leading minus (the compiler builds those for negative values).
inline bool is_literal_text(std::string_view text) {
  StringView body = text;
  if (body.size() > 1 && body[0] == '-' && lex::is_ascii_digit(body[1])) {
    body.remove_prefix(1);
  }
  Result<TokenBuffer> lexed = lex_fragment(body, Span::call_site());
  return lexed.ok() && lexed.value().size() == 1 &&
         lexed.value()[0].kind == TokenKind::kLiteral &&
         lexed.value()[0].text == body;
}

}  // namespace trelmo::fuzz

#endif  // TRELMO_TESTS_FUZZ_TOKEN_VALIDITY_H_
