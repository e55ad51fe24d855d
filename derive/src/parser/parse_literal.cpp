// Literal values: string literals (escapes resolved, raw strings, suffixes)
// and integer literals (radix prefixes, `_` separators, suffixes ignored).
#include <cstddef>
#include <cstdint>

#include "base/int128.h"
#include "base/string_view.h"
#include "base/utf8.h"
#include "parser/parse_internal.h"
#include "parser/parser.h"

namespace trelmo {

namespace {

bool lit_is_ident_start(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         u >= 0x80;
}

bool lit_is_ident_continue(char c) {
  return lit_is_ident_start(c) || (c >= '0' && c <= '9');
}

// Empty, or an identifier.
bool lit_is_suffix(StringView text) {
  if (text.empty()) return true;
  if (!lit_is_ident_start(text[0])) return false;
  for (char c : text) {
    if (!lit_is_ident_continue(c)) return false;
  }
  return true;
}

// The pieces of a string literal's text: its contents between the quotes,
// whether it is raw, and the suffix after the closing quote (and hashes).
struct LitStringParts {
  StringView body;
  bool raw = false;
  StringView suffix;
};

bool lit_split_string(StringView text, LitStringParts* parts) {
  const char* chars = text.data();
  size_t size = text.size();
  // A raw string's hashes; `open` is its opening quote.
  size_t hashes = 0;
  bool raw = size != 0 && chars[0] == 'r';
  if (raw) {
    while (1 + hashes < size && chars[1 + hashes] == '#') ++hashes;
  }
  size_t open = raw ? 1 + hashes : 0;
  if (open >= size || chars[open] != '"') return false;
  for (size_t i = open + 1; i < size; ++i) {
    if (!raw && chars[i] == '\\') {
      ++i;
      continue;
    }
    if (chars[i] != '"') continue;
    size_t closing = 0;
    while (closing < hashes && i + 1 + closing < size &&
           chars[i + 1 + closing] == '#') {
      ++closing;
    }
    if (closing != hashes) continue;
    parts->body = StringView(chars + open + 1, i - open - 1);
    parts->raw = raw;
    parts->suffix = text.substr(i + 1 + hashes);
    return lit_is_suffix(parts->suffix);
  }
  return false;
}

bool lit_is_whitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Resolves the escapes of a non-raw string body; false for a malformed one.
bool lit_unescape(StringView body, Text* out) {
  const char* text = body.data();
  size_t size = body.size();
  size_t i = 0;
  while (i < size) {
    char c = text[i];
    if (c != '\\') {
      out->append(c);
      ++i;
      continue;
    }
    if (i + 1 >= size) return false;
    char e = text[i + 1];
    i += 2;
    char simple = 0;
    if (escape_char_value(e, &simple)) {
      out->append(simple);
    } else if (e == 'x') {
      // Two hex digits, at most 0x7f.
      if (i + 2 > size) return false;
      int high = hex_digit_value(text[i]);
      int low = hex_digit_value(text[i + 1]);
      if (high < 0 || low < 0 || high > 7) return false;
      out->append(static_cast<char>(high * 16 + low));
      i += 2;
    } else if (e == 'u') {
      // `\u{1F600}`: one to six hex digits, `_` allowed after the first.
      if (i >= size || text[i] != '{') return false;
      ++i;
      uint32_t code = 0;
      int digits = 0;
      while (i < size && text[i] != '}') {
        if (text[i] == '_' && digits > 0) {
          ++i;
          continue;
        }
        int digit = hex_digit_value(text[i]);
        if (digit < 0 || digits == 6) return false;
        code = code * 16 + static_cast<uint32_t>(digit);
        ++digits;
        ++i;
      }
      if (i >= size || digits == 0) return false;
      ++i;  // `}`
      if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        return false;
      }
      append_utf8(*out, code);
    } else if (e == '\n' || (e == '\r' && i < size && text[i] == '\n')) {
      // A line continuation: the newline and the whitespace after it.
      while (i < size && lit_is_whitespace(text[i])) ++i;
    } else {
      return false;
    }
  }
  return true;
}

// The pieces of an integer literal's text.
struct LitIntParts {
  uint32_t radix = 10;
  StringView digits;  // with `_` separators
  StringView suffix;
};

// Splits `text` as an integer literal; false for anything else (floats,
// other literals).
bool lit_split_int(StringView text, LitIntParts* parts) {
  const char* chars = text.data();
  size_t size = text.size();
  if (size == 0 || chars[0] < '0' || chars[0] > '9') return false;
  size_t i = 0;
  uint32_t radix = 10;
  if (size >= 2 && chars[0] == '0') {
    char prefix = chars[1];
    if (prefix == 'x') radix = 16;
    if (prefix == 'o') radix = 8;
    if (prefix == 'b') radix = 2;
    if (radix != 10) i = 2;
  }
  size_t start = i;
  bool any_digit = false;
  while (i < size) {
    char c = chars[i];
    bool digit =
        (c >= '0' && c <= '9') || (radix == 16 && hex_digit_value(c) >= 0);
    if (!digit && c != '_') break;
    any_digit = any_digit || digit;
    ++i;
  }
  parts->radix = radix;
  parts->digits = StringView(chars + start, i - start);
  StringView suffix(chars + i, size - i);
  parts->suffix = suffix;
  if (!any_digit) return false;
  // `1.5`, `1e3` and `1f32` are floating-point literals.
  if (radix == 10 &&
      ((i < size && (chars[i] == '.' || chars[i] == 'e' || chars[i] == 'E')) ||
       is_word_in(suffix, "f16 f32 f64 f128"))) {
    return false;
  }
  return lit_is_suffix(suffix);
}

}  // namespace

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool escape_char_value(char name, char* value) {
  // The names, and at the same place what each stands for.
  static constexpr char kNames[] = "nrt\\'\"0";
  static constexpr char kValues[] = "\n\r\t\\'\"\0";
  size_t k = 0;
  while (kNames[k] != '\0' && kNames[k] != name) ++k;
  if (kNames[k] == '\0') return false;
  *value = kValues[k];
  return true;
}

bool is_string_literal(StringView text) {
  LitStringParts parts;
  return lit_split_string(text, &parts);
}

Result<StringLiteral> parse_string_literal(StringView text, Span span) {
  LitStringParts parts;
  if (!lit_split_string(text, &parts)) {
    return Error::at(diagnostic_message(Diag::kExpected, "string literal"),
                     span);
  }
  StringLiteral literal;
  literal.suffix = parts.suffix;
  if (parts.raw) {
    literal.value.append(parts.body);
  } else if (!lit_unescape(parts.body, &literal.value)) {
    return Error::at(Diag::kInvalidEscapeInString, span);
  }
  return literal;
}

bool is_integer_literal(StringView text) {
  // A negative literal token, as a macro can make one, is an integer
  // literal whose value cannot be read as unsigned.
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  LitIntParts parts;
  return lit_split_int(text, &parts);
}

Result<Int128> integer_literal_value(StringView text, Span span) {
  LitIntParts parts;
  if (!lit_split_int(text, &parts)) return Error::at(Diag::kInvalidDigit, span);
  Int128 value;
  for (char c : parts.digits) {
    if (c == '_') continue;
    int digit = hex_digit_value(c);
    if (digit < 0 || static_cast<uint32_t>(digit) >= parts.radix) {
      return Error::at(Diag::kInvalidDigit, span);
    }
    if (!value.unsigned_mul_add(parts.radix, static_cast<uint32_t>(digit))) {
      return Error::at(Diag::kNumberTooLarge, span);
    }
  }
  return value;
}

Result<uint32_t> integer_literal_u32(StringView text, Span span) {
  TRELMO_TRY_ASSIGN(Int128 value, integer_literal_value(text, span));
  if (value.high() != 0 || value.low() > 0xffffffffULL) {
    return Error::at(Diag::kNumberTooLarge, span);
  }
  return static_cast<uint32_t>(value.low());
}

}  // namespace trelmo
