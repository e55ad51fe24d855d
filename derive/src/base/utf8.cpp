// UTF-8 well-formedness.
#include "base/utf8.h"

namespace trelmo {

namespace {

// Checks and produces UTF-8 one sequence at a time. The lead byte fixes the sequence length and
// the range allowed for the second byte, and find_invalid_utf8 steps through a string by those
// lengths until one is 0. append_utf8 goes the other way and shares no code with the check.
bool utf8_is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

size_t utf8_sequence_length(StringView s, size_t offset) {
  size_t left = s.size() - offset;
  auto byte = [&](size_t i) {
    return static_cast<unsigned char>(s[offset + i]);
  };
  unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  // Leads C0 and C1 could only spell values below 0x80, which one byte already holds, so they
  // match no branch and end at the final 0.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    // The length test must come first: it keeps byte(1) from reading past the end of a truncated
    // string.
    return left >= 2 && utf8_is_continuation(byte(1)) ? 2 : 0;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (left < 3) return 0;
    unsigned char b1 = byte(1);
    // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
    if (b0 == 0xE0 && b1 < 0xA0) return 0;
    if (b0 == 0xED && b1 > 0x9F) return 0;
    return utf8_is_continuation(b1) && utf8_is_continuation(byte(2)) ? 3 : 0;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4) return 0;
    unsigned char b1 = byte(1);
    // No overlong forms (F0 80..8F) and nothing past U+10FFFF (F4 90..).
    if (b0 == 0xF0 && b1 < 0x90) return 0;
    if (b0 == 0xF4 && b1 > 0x8F) return 0;
    return utf8_is_continuation(b1) && utf8_is_continuation(byte(2)) &&
                   utf8_is_continuation(byte(3))
               ? 4
               : 0;
  }
  return 0;
}

size_t find_invalid_utf8(StringView s) {
  size_t at = 0;
  while (at < s.size()) {
    size_t length = utf8_sequence_length(s, at);
    if (length == 0) return at;
    at += length;
  }
  return StringView::npos;
}

void append_utf8(Text& out, uint32_t code) {
  if (code < 0x80) {
    out.append(static_cast<char>(code));
  } else if (code < 0x800) {
    out.append(static_cast<char>(0xc0 | (code >> 6)));
    out.append(static_cast<char>(0x80 | (code & 0x3f)));
  } else if (code < 0x10000) {
    // For 0x20AC the three bytes are E2 (0xe0 | 2), 82 (0x80 | 2) and AC (0x80 | 0x2C).
    out.append(static_cast<char>(0xe0 | (code >> 12)));
    out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
    out.append(static_cast<char>(0x80 | (code & 0x3f)));
  } else {
    out.append(static_cast<char>(0xf0 | (code >> 18)));
    out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
    out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
    out.append(static_cast<char>(0x80 | (code & 0x3f)));
  }
}

}  // namespace trelmo
