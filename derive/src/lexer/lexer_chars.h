// Character classes of the Rust lexer: UTF-8 decoding, whitespace,
// identifier and punctuation characters, and char::escape_debug.
#ifndef TRELMO_LEXER_LEXER_CHARS_H_
#define TRELMO_LEXER_LEXER_CHARS_H_

#include <cstddef>
#include <cstdint>

#include "base/string_view.h"
#include "base/text.h"
#include "base/utf8.h"

namespace trelmo {
namespace lex {

// What the cursor reads past the last character; no code point has it.
inline constexpr uint32_t kEndOfInput = 0xFFFFFFFFU;

struct Decoded {
  uint32_t value = kEndOfInput;
  uint32_t size = 0;
};

// The code point that starts at `offset`, or kEndOfInput (size 0) at or past
// the end. Never reads out of bounds; a malformed sequence reads as U+FFFD
// of one byte, though the lexer validates its whole input first.
[[nodiscard]] Decoded decode_at(StringView s, size_t offset);

// Pattern_White_Space, what the compiler skips between tokens.
[[nodiscard]] bool is_rust_whitespace(uint32_t c);
// XID_Start and XID_Continue plus '_', exact for ASCII and approximated by
// ranges beyond it: letters of every script are accepted, symbols,
// punctuation, spaces and emoji are not.
[[nodiscard]] bool is_ident_start(uint32_t c);
[[nodiscard]] bool is_ident_continue(uint32_t c);
// The characters that are one punctuation token each; the quote is not
// among them because the compiler never lexes a bare quote as a token.
[[nodiscard]] bool is_punct_char(uint32_t c);
[[nodiscard]] inline bool is_ascii_digit(uint32_t c) {
  return c >= '0' && c <= '9';
}
[[nodiscard]] inline bool is_hex_digit(uint32_t c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// `\u{hex}` with lowercase digits and no leading zeros.
void append_unicode_escape(Text& out, uint32_t c);
// One character as char::escape_debug writes it, which is how the compiler
// turns a doc comment's text into its string literal.
void append_escape_debug(Text& out, uint32_t c);

// Reads a valid UTF-8 text code point by code point with lookahead.
class CharCursor {
 public:
  CharCursor(StringView s, size_t pos) : s_(s), pos_(pos) {}

  [[nodiscard]] size_t pos() const { return pos_; }
  [[nodiscard]] bool at_end() const { return pos_ >= s_.size(); }
  [[nodiscard]] StringView source() const { return s_; }
  // The character `ahead` code points after the current one (0: current).
  [[nodiscard]] uint32_t peek(uint32_t ahead = 0) const {
    size_t at = pos_;
    for (uint32_t i = 0; i < ahead; ++i) {
      Decoded d = decode_at(s_, at);
      if (d.size == 0) return kEndOfInput;
      at += d.size;
    }
    return decode_at(s_, at).value;
  }
  uint32_t bump() {
    Decoded d = decode_at(s_, pos_);
    pos_ += d.size;
    return d.value;
  }
  bool eat(uint32_t c) {
    if (peek() != c) return false;
    bump();
    return true;
  }
  template <typename Pred>
  void eat_while(Pred pred) {
    while (!at_end() && pred(peek())) bump();
  }

 private:
  StringView s_;
  size_t pos_;
};

}  // namespace lex
}  // namespace trelmo

#endif  // TRELMO_LEXER_LEXER_CHARS_H_
