// Scanning and checking literal tokens. The scanners follow the compiler's
// own lexer step by step, so that a literal ends where the compiler ends it
// (`1..2` is an integer, `1.` a float, `'a` a lifetime); the checks reject
// what the compiler rejects before a derive could see the tokens.
#include "lexer/lexer_literals.h"

#include <utility>

namespace trelmo {
namespace lex {

namespace {

// Scans number, quoted and raw literals in two phases. The first moves the caller's cursor to the
// end of the token and its suffix; the second checks the body between two recorded offsets, using
// a second cursor over a shortened view of the source. Numbers have no body pass: flags gathered
// while scanning decide the error afterwards. Errors are reported through a helper that fills
// `error` and returns false, so a check can fail in one return statement, and `error` is left
// alone on success.
bool lit_fail(LexError* error, Text message, size_t offset) {
  error->message = std::move(message);
  error->offset = static_cast<uint32_t>(offset);
  return false;
}

bool lit_fail(LexError* error, StringView message, size_t offset) {
  return lit_fail(error, Text(message), offset);
}

// A character as a message shows it.
Text lit_shown(uint32_t c) {
  Text shown;
  if (c == kEndOfInput) return Text("end of input");
  append_escape_debug(shown, c);
  return shown;
}

// Expects a character that is_hex_digit has accepted, since the last line takes anything else for
// an uppercase digit. `F` gives 70 - 65 + 10 = 15.
uint32_t lit_hex_value(uint32_t c) {
  if (is_ascii_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Digits and underscores; whether there was at least one digit.
bool lit_eat_digits(CharCursor& cursor, bool hex) {
  // Underscores are consumed but do not count, so `0x__` moves past both of them and still returns
  // false. The end of input is neither a digit nor an underscore and ends the loop.
  bool any = false;
  for (;;) {
    uint32_t c = cursor.peek();
    if (c == '_') {
      cursor.bump();
      continue;
    }
    if (hex ? is_hex_digit(c) : is_ascii_digit(c)) {
      any = true;
      cursor.bump();
      continue;
    }
    return any;
  }
}

// After the `e`: an optional sign, then digits.
bool lit_eat_exponent(CharCursor& cursor) {
  // The sign is consumed even when no digit follows: `1e+` leaves the cursor after the `+` and
  // returns false.
  if (cursor.peek() == '-' || cursor.peek() == '+') cursor.bump();
  return lit_eat_digits(cursor, false);
}

bool lit_is_byte_kind(QuoteKind kind) {
  return kind == QuoteKind::kByte || kind == QuoteKind::kByteStr;
}

// The kinds that hold exactly one character and in which a backslash before a line break is not a
// continuation.
bool lit_is_char_kind(QuoteKind kind) {
  return kind == QuoteKind::kChar || kind == QuoteKind::kByte;
}

const char* const kNullInCString =
    "null characters in C string literals are not supported";

// `\x` followed by two hex digits.
bool lit_check_hex_escape(CharCursor& cursor, size_t at, QuoteKind kind,
                          LexError* error) {
  uint32_t value = 0;
  for (int i = 0; i < 2; ++i) {
    // The view ends at the closing quote, so `"\x4"` runs out here after one digit instead of
    // taking the quote for the second.
    if (cursor.at_end()) {
      return lit_fail(error, "numeric character escape is too short", at);
    }
    uint32_t c = cursor.peek();
    if (!is_hex_digit(c)) {
      return lit_fail(error,
                      format("invalid character in numeric character escape: "
                             "`{}`",
                             lit_shown(c).view()),
                      cursor.pos());
    }
    // Two digits give at most 255. `\x7F` is 7 * 16 + 15 = 127, the largest value a char or plain
    // string accepts.
    value = value * 16 + lit_hex_value(c);
    cursor.bump();
  }
  // Only bytes and C strings may hold bytes beyond ASCII.
  if (!lit_is_byte_kind(kind) && kind != QuoteKind::kCStr && value > 0x7F) {
    return lit_fail(error, "out of range hex escape", at);
  }
  if (kind == QuoteKind::kCStr && value == 0) {
    return lit_fail(error, kNullInCString, at);
  }
  return true;
}

// `\u{...}`: one to six hex digits, underscores after the first.
bool lit_check_unicode_escape(CharCursor& cursor, size_t at, QuoteKind kind,
                              LexError* error) {
  if (lit_is_byte_kind(kind)) {
    return lit_fail(error, "unicode escape in byte string", at);
  }
  if (!cursor.eat('{')) {
    return lit_fail(error, "incorrect unicode escape sequence", at);
  }
  uint32_t digits = 0;
  uint32_t value = 0;
  for (;;) {
    if (cursor.at_end()) {
      return lit_fail(error, "unterminated unicode escape", at);
    }
    // Taken before the bump, so that an error points at the offending character and not at the one
    // after it.
    size_t here = cursor.pos();
    uint32_t c = cursor.bump();
    if (c == '}') break;
    if (c == '_') {
      if (digits == 0) {
        return lit_fail(error, "invalid start of unicode escape: `_`", here);
      }
      continue;
    }
    if (!is_hex_digit(c)) {
      return lit_fail(error,
                      format("invalid character in unicode escape: `{}`",
                             lit_shown(c).view()),
                      here);
    }
    if (++digits > 6) return lit_fail(error, "overlong unicode escape", at);
    value = value * 16 + lit_hex_value(c);
  }
  if (digits == 0) return lit_fail(error, "empty unicode escape", at);
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return lit_fail(error, "invalid unicode character escape", at);
  }
  if (kind == QuoteKind::kCStr && value == 0) {
    return lit_fail(error, kNullInCString, at);
  }
  return true;
}

// One escape; the cursor is after its backslash, which is at `at`.
bool lit_check_escape(CharCursor& cursor, size_t at, QuoteKind kind,
                      LexError* error) {
  uint32_t c = cursor.bump();
  switch (c) {
    case '0':
      if (kind == QuoteKind::kCStr) {
        return lit_fail(error, kNullInCString, at);
      }
      return true;
    case 'n':
    case 'r':
    case 't':
    case '\\':
    case '\'':
    case '"':
      return true;
    case 'x':
      return lit_check_hex_escape(cursor, at, kind, error);
    case 'u':
      return lit_check_unicode_escape(cursor, at, kind, error);
    default:
      break;
  }
  // With a CRLF line break `c` is the CR and the LF is still ahead; the loop below consumes it. A
  // backslash before a lone CR is not a continuation and ends up as an unknown escape.
  bool newline = c == '\n' || (c == '\r' && cursor.peek() == '\n');
  if (newline && !lit_is_char_kind(kind)) {
    // A line continuation: the escaped line break and the whitespace that
    // starts the next line are not part of the value.
    cursor.eat_while([](uint32_t w) {
      return w == ' ' || w == '\t' || w == '\n' || w == '\r';
    });
    return true;
  }
  return lit_fail(
      error, format("unknown character escape: `{}`", lit_shown(c).view()), at);
}

// The characters between the quotes of a char, byte or (byte, C) string.
bool lit_check_body(StringView source, size_t begin, size_t end, QuoteKind kind,
                    LexError* error) {
  bool is_char = lit_is_char_kind(kind);
  bool is_byte = lit_is_byte_kind(kind);
  // Cutting the view at `end` keeps lookahead and escapes from running into the closing quote,
  // while positions still count from the start of the source and can be used as error offsets.
  CharCursor cursor(source.substr(0, end), begin);
  uint32_t units = 0;
  while (!cursor.at_end()) {
    size_t at = cursor.pos();
    uint32_t c = cursor.bump();
    ++units;
    if (c == '\\') {
      if (!lit_check_escape(cursor, at, kind, error)) return false;
      continue;
    }
    // The quote can get here through `'''`: the scanner takes the middle quote as the body, and
    // this test rejects it.
    if (is_char && (c == '\n' || c == '\r' || c == '\t' || c == '\'')) {
      return lit_fail(
          error,
          format("{} constant must be escaped: `{}`",
                 is_byte ? "byte" : "character", lit_shown(c).view()),
          at);
    }
    // CRLF passes. A CR directly before the closing quote fails, because peek() then gives
    // kEndOfInput.
    if (!is_char && c == '\r' && cursor.peek() != '\n') {
      return lit_fail(error, "bare CR not allowed in string, use \\r instead",
                      at);
    }
    if (is_byte && c >= 0x80) {
      return lit_fail(error,
                      is_char ? "non-ASCII character in byte literal"
                              : "non-ASCII character in byte string literal",
                      at);
    }
    if (kind == QuoteKind::kCStr && c == 0) {
      return lit_fail(error, kNullInCString, at);
    }
  }
  // `begin` is just past the opening quote, so `begin - 1` points the message at the quote itself.
  if (is_char && units == 0) {
    return lit_fail(error, "empty character literal", begin - 1);
  }
  if (is_char && units > 1) {
    return lit_fail(error, "character literal may only contain one codepoint",
                    begin - 1);
  }
  return true;
}

// Raw bodies have no escapes, so a backslash is an ordinary character and each character is tested
// by itself, with one character of lookahead for CRLF.
bool lit_check_raw_body(StringView source, size_t begin, size_t end,
                        QuoteKind kind, LexError* error) {
  CharCursor cursor(source.substr(0, end), begin);
  while (!cursor.at_end()) {
    size_t at = cursor.pos();
    uint32_t c = cursor.bump();
    if (c == '\r' && cursor.peek() != '\n') {
      return lit_fail(error, "bare CR not allowed in raw string", at);
    }
    if (kind == QuoteKind::kByteStr && c >= 0x80) {
      return lit_fail(error, "non-ASCII character in raw byte string literal",
                      at);
    }
    if (kind == QuoteKind::kCStr && c == 0) {
      return lit_fail(error, kNullInCString, at);
    }
  }
  return true;
}

// After the opening quote of a char or byte literal; whether it closed.
// Stops, as the compiler does, at what most likely ends a lifetime-like
// fragment instead (a comment or the end of the line).
bool lit_scan_single_quoted(CharCursor& cursor) {
  // One character followed by a quote closes at once. This accepts `'/'`, which the loop below
  // would give up on. A backslash is excluded because in `'\''` the second quote is the escaped
  // one, not the end.
  if (cursor.peek(1) == '\'' && cursor.peek() != '\\') {
    cursor.bump();
    cursor.bump();
    return true;
  }
  for (;;) {
    if (cursor.at_end()) return false;
    uint32_t c = cursor.peek();
    if (c == '\'') {
      cursor.bump();
      return true;
    }
    if (c == '/') return false;
    // A line break directly before a quote stays in the literal, so that the body check can reject
    // it with a more precise message.
    if (c == '\n' && cursor.peek(1) != '\'') return false;
    cursor.bump();
    // An escaped character never closes the literal.
    if (c == '\\') cursor.bump();
  }
}

// After the opening quote of a string; whether it closed.
bool lit_scan_double_quoted(CharCursor& cursor) {
  while (!cursor.at_end()) {
    uint32_t c = cursor.bump();
    if (c == '"') return true;
    // Only these two pairs affect where the string ends. In `"\\"` both backslashes are taken
    // together, so the last quote closes; read singly, the second backslash would hide it. Other
    // escapes are left to the body check.
    if (c == '\\' && (cursor.peek() == '\\' || cursor.peek() == '"')) {
      cursor.bump();
    }
  }
  return false;
}

const char* lit_unterminated_message(QuoteKind kind) {
  switch (kind) {
    case QuoteKind::kChar:
      return "unterminated character literal";
    case QuoteKind::kByte:
      return "unterminated byte constant";
    case QuoteKind::kStr:
      return "unterminated double quote string";
    case QuoteKind::kByteStr:
      return "unterminated double quote byte string";
    case QuoteKind::kCStr:
      return "unterminated C string";
  }
  return "unterminated literal";
}

}  // namespace

// Consumes nothing unless an identifier can start here. The suffix is not compared with the known
// ones, so `1xyz` is scanned as one literal.
void lex_literal_suffix(CharCursor& cursor) {
  if (!is_ident_start(cursor.peek())) return;
  cursor.bump();
  cursor.eat_while(is_ident_continue);
}

// Reads the whole token, suffix included, before reporting anything, so the cursor ends after the
// literal on failure too. The order of the checks at the end decides which error is given when
// several apply.
bool lex_number(CharCursor& cursor, LexError* error) {
  size_t start = cursor.pos();
  uint32_t first = cursor.bump();
  int base = 10;
  bool empty_int = false;
  // A lone `0` followed by neither digits, `.` nor an exponent.
  bool plain_zero = false;
  if (first == '0') {
    uint32_t c = cursor.peek();
    if (c == 'b' || c == 'o' || c == 'x') {
      base = c == 'b' ? 2 : c == 'o' ? 8 : 16;
      cursor.bump();
      // Binary and octal take any decimal digit here; the wrong ones are
      // reported below, as the compiler does.
      empty_int = !lit_eat_digits(cursor, base == 16);
    } else if (is_ascii_digit(c) || c == '_') {
      // Leading zeros do not change the base: `007` is read as a decimal integer.
      lit_eat_digits(cursor, false);
    } else if (c != '.' && c != 'e' && c != 'E') {
      plain_zero = true;
    }
  } else {
    lit_eat_digits(cursor, false);
  }

  bool is_float = false;
  bool empty_exponent = false;
  // After a prefix without digits, such as `0x`, no dot or exponent is read, so the missing digits
  // are what gets reported.
  if (!empty_int && !plain_zero) {
    // In a hexadecimal number an `e` has already been taken as a digit, so `0x1e5` is an integer
    // and never reaches the exponent branch.
    uint32_t next = cursor.peek();
    uint32_t after = cursor.peek(1);
    // `1..2` and `1.foo()` keep the integer: the dot is not the float's.
    if (next == '.' && after != '.' && !is_ident_start(after)) {
      cursor.bump();
      is_float = true;
      // A float may end at its dot, as in `1.`, and an exponent is looked for only after a
      // fraction digit. `1.e5` does not get here, because the `e` could start an identifier and
      // the dot was left unread.
      if (is_ascii_digit(cursor.peek())) {
        lit_eat_digits(cursor, false);
        if (cursor.peek() == 'e' || cursor.peek() == 'E') {
          cursor.bump();
          empty_exponent = !lit_eat_exponent(cursor);
        }
      }
    } else if (next == 'e' || next == 'E') {
      cursor.bump();
      is_float = true;
      empty_exponent = !lit_eat_exponent(cursor);
    }
  }
  // Recorded before the suffix is read, so that the digit check below does not look at the letters
  // of `0b1u8`.
  size_t digits_end = cursor.pos();
  lex_literal_suffix(cursor);

  if (empty_int) {
    return lit_fail(error, "no valid digits found for number", start);
  }
  if (empty_exponent) {
    return lit_fail(error, "expected at least one digit in exponent", start);
  }
  // Must come before the digit check: once floats are gone, only digits and underscores lie
  // between the prefix and `digits_end` of a binary or octal literal.
  if (is_float && base != 10) {
    return lit_fail(error,
                    base == 2   ? "binary float literal is not supported"
                    : base == 8 ? "octal float literal is not supported"
                                : "hexadecimal float literal is not supported",
                    start);
  }
  if (base == 2 || base == 8) {
    StringView source = cursor.source();
    // `start + 2` skips the `0b` or `0o`. In `0o18` the 1 passes and the 8 fails, since 8 >= 8,
    // and the error points at that digit.
    for (size_t i = start + 2; i < digits_end; ++i) {
      char c = source[i];
      if (c != '_' && c - '0' >= base) {
        return lit_fail(error,
                        format("invalid digit for a base {} literal",
                               base == 2 ? "2" : "8"),
                        i);
      }
    }
  }
  return true;
}

bool lex_quoted(CharCursor& cursor, QuoteKind kind, LexError* error) {
  size_t start = cursor.pos();
  if (kind == QuoteKind::kByte || kind == QuoteKind::kByteStr ||
      kind == QuoteKind::kCStr) {
    cursor.bump();
  }
  // The quote found here picks the scanner, while `kind` picks the checks and messages, so the
  // caller must pass a kind that matches the text.
  uint32_t quote = cursor.bump();
  size_t body_begin = cursor.pos();
  bool terminated = quote == '\'' ? lit_scan_single_quoted(cursor)
                                  : lit_scan_double_quoted(cursor);
  if (!terminated) {
    return lit_fail(error, lit_unterminated_message(kind), start);
  }
  // The scanner stops just past the closing quote, which is one byte wide. For `b"ab"` at offset 0
  // the body begins at 2, the cursor stands at 5 and the body ends at 4.
  size_t body_end = cursor.pos() - 1;
  // Read before the body check, so that the cursor is past the whole token even when the check
  // fails.
  lex_literal_suffix(cursor);
  return lit_check_body(cursor.source(), body_begin, body_end, kind, error);
}

bool lex_raw_string(CharCursor& cursor, QuoteKind kind, LexError* error) {
  size_t start = cursor.pos();
  if (kind != QuoteKind::kStr) cursor.bump();  // the `b` or `c`
  cursor.bump();                               // the `r`
  uint32_t hashes = 0;
  while (cursor.peek() == '#') {
    ++hashes;
    cursor.bump();
  }
  if (cursor.at_end()) return lit_fail(error, "unterminated raw string", start);
  if (cursor.peek() != '"') {
    return lit_fail(error,
                    format("found invalid character; only `#` is allowed in "
                           "raw string delimitation: {}",
                           lit_shown(cursor.peek()).view()),
                    cursor.pos());
  }
  cursor.bump();
  // Tested only once the opening quote is seen, so a long run of `#` without a quote gets the
  // delimiter error above instead.
  if (hashes > 255) {
    Text count;
    count.append_decimal(hashes);
    return lit_fail(error,
                    format("too many `#` symbols: raw strings may be "
                           "delimited by up to 255 `#` symbols, but found {}",
                           count.view()),
                    start);
  }
  size_t body_begin = cursor.pos();
  for (;;) {
    if (cursor.at_end()) {
      return lit_fail(error, "unterminated raw string", start);
    }
    if (cursor.bump() != '"') continue;
    // Saved before the closing hashes are consumed, because they are not part of the body.
    size_t body_end = cursor.pos() - 1;
    uint32_t closing = 0;
    // Stops at the opening count, so a surplus `#` stays unread for the next token: `r#"a"##`
    // leaves one.
    while (closing < hashes && cursor.peek() == '#') {
      ++closing;
      cursor.bump();
    }
    // Too few hashes means the quote belongs to the body. In `r##"a"#b"##` the first quote has one
    // `#` and the scan goes on; the hashes passed over cannot contain a quote, so no closing one
    // is missed.
    if (closing < hashes) continue;
    lex_literal_suffix(cursor);
    return lit_check_raw_body(cursor.source(), body_begin, body_end, kind,
                              error);
  }
}

}  // namespace lex
}  // namespace trelmo
