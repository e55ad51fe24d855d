// Scanning literal tokens and checking them as the compiler does before it
// hands them to a derive (escapes, digits, delimiters).
#ifndef TRELMO_LEXER_LEXER_LITERALS_H_
#define TRELMO_LEXER_LEXER_LITERALS_H_

#include <cstdint>

#include "lexer/lexer.h"
#include "lexer/lexer_chars.h"

namespace trelmo {
namespace lex {

enum class QuoteKind : uint8_t {
  kChar,     // 'c'
  kByte,     // b'c'
  kStr,      // "s", r"s"
  kByteStr,  // b"s", br"s"
  kCStr,     // c"s", cr"s"
};

// Each scanner starts with the cursor on the literal's first character (a
// digit, the quote, or the `b`/`c`/`r` prefix) and leaves it after the
// literal and its suffix. A malformed literal gives false and `error`.
[[nodiscard]] bool lex_number(CharCursor& cursor, LexError* error);
[[nodiscard]] bool lex_quoted(CharCursor& cursor, QuoteKind kind,
                              LexError* error);
[[nodiscard]] bool lex_raw_string(CharCursor& cursor, QuoteKind kind,
                                  LexError* error);

// A literal's suffix is an identifier written right after it (`1u8`, "s"x).
void lex_literal_suffix(CharCursor& cursor);

}  // namespace lex
}  // namespace trelmo

#endif  // TRELMO_LEXER_LEXER_LITERALS_H_
