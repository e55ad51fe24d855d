// Character classes of the Rust lexer.
#include "lexer/lexer_chars.h"

namespace trelmo {
namespace lex {

namespace {

// Decodes and checks UTF-8, sorts code points into the classes the lexer branches on, and writes
// code points back as UTF-8 or as Rust escapes. One sequence check serves both
// `find_invalid_utf8`, which `Lexer::run` calls on the whole source before it reads a token, and
// `decode_at`. The identifier tests settle ASCII by direct comparison and turn to the range tables
// beyond it. `append_escape_debug` consults two further tables to choose between
// `append_unicode_escape` and `append_utf8`. The functions share constant tables and keep no state
// between calls.
struct CharRange {
  uint32_t first;
  // Inclusive, so a single code point is a range with `first` equal to `last`.
  uint32_t last;
};

template <size_t N>
bool lex_in_ranges(uint32_t c, const CharRange (&ranges)[N]) {
  // A linear scan, because the tables are not strictly sorted: kNotIdentifier lists 0x1680 before
  // 0x166D, and kContinueOnly lists 0x387 before 0x300. A binary search would need them reordered
  // first.
  for (const CharRange& range : ranges) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

// Continuation bytes have the bit form 10xxxxxx, that is 0x80 to 0xBF.
bool lex_is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence at `offset`, 0 if there is none.
size_t lex_sequence_length(StringView s, size_t offset) {
  // `offset` must lie inside `s`: the first byte is read without a check, and `left` would wrap
  // around if `offset` were past the end. Both callers test this first.
  size_t left = s.size() - offset;
  auto byte = [&](size_t i) {
    // The cast matters where plain char is signed: a lead byte such as 0xC2 would otherwise
    // compare as negative and pass for ASCII.
    return static_cast<unsigned char>(s[offset + i]);
  };
  unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  // Starts at C2 because C0 and C1 could only begin overlong forms of ASCII characters.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    // The length test comes first, so a sequence cut off by the end of the text gives 0 without
    // reading past it.
    return left >= 2 && lex_is_continuation(byte(1)) ? 2 : 0;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (left < 3) return 0;
    unsigned char b1 = byte(1);
    // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
    if (b0 == 0xE0 && b1 < 0xA0) return 0;
    // ED 9F BF is U+D7FF, the last code point before the surrogates; ED A0 80 would be U+D800.
    if (b0 == 0xED && b1 > 0x9F) return 0;
    return lex_is_continuation(b1) && lex_is_continuation(byte(2)) ? 3 : 0;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4) return 0;
    unsigned char b1 = byte(1);
    // No overlong forms (F0 80..8F) and nothing past U+10FFFF (F4 90..).
    if (b0 == 0xF0 && b1 < 0x90) return 0;
    // F4 8F BF BF is U+10FFFF, the highest code point there is.
    if (b0 == 0xF4 && b1 > 0x8F) return 0;
    return lex_is_continuation(b1) && lex_is_continuation(byte(2)) &&
                   lex_is_continuation(byte(3))
               ? 4
               : 0;
  }
  // Reached by a continuation byte with no lead before it, by C0 and C1, and by F5 to FF.
  return 0;
}

// Non-ASCII code points that are no identifier character at all: spaces,
// punctuation, symbols, emoji, private use and specials. Everything else
// beyond ASCII is taken for a letter of some script.
constexpr CharRange kNotIdentifier[] = {
    {0x80, 0xA9},       {0xAB, 0xB4},        {0xB6, 0xB6},
    {0xB8, 0xB9},       {0xBB, 0xBF},        {0xD7, 0xD7},
    {0xF7, 0xF7},       {0x2C2, 0x2C5},      {0x2D2, 0x2DF},
    {0x2E5, 0x2EB},     {0x2ED, 0x2ED},      {0x2EF, 0x2FF},
    {0x37E, 0x37E},     {0x384, 0x385},      {0x55A, 0x55F},
    {0x589, 0x58F},     {0x5BE, 0x5BE},      {0x5C0, 0x5C0},
    {0x5C3, 0x5C3},     {0x5C6, 0x5C6},      {0x5F3, 0x5F4},
    {0x600, 0x60F},     {0x61B, 0x61F},      {0x66A, 0x66D},
    {0x6D4, 0x6D4},     {0x6DD, 0x6DE},      {0x6E9, 0x6E9},
    {0x700, 0x70F},     {0x964, 0x965},      {0x970, 0x970},
    {0xE3F, 0xE3F},     {0xE4F, 0xE4F},      {0xE5A, 0xE5B},
    {0x1680, 0x1680},   {0x166D, 0x166E},    {0x180E, 0x180E},
    {0x2000, 0x203E},   {0x2041, 0x2053},    {0x2055, 0x206F},
    {0x20A0, 0x20CF},   {0x2100, 0x2101},    {0x2103, 0x2106},
    {0x2108, 0x2109},   {0x2114, 0x2114},    {0x2116, 0x2118},
    {0x211E, 0x2123},   {0x2125, 0x2125},    {0x2127, 0x2127},
    {0x2129, 0x2129},   {0x212E, 0x212E},    {0x213A, 0x213B},
    {0x2140, 0x2144},   {0x214A, 0x214D},    {0x214F, 0x215F},
    {0x2189, 0x2BFF},   {0x2CE5, 0x2CEA},    {0x2CF9, 0x2CFF},
    {0x2E00, 0x2E7F},   {0x2E80, 0x2FFF},    {0x3000, 0x3004},
    {0x3008, 0x3020},   {0x3030, 0x3030},    {0x3036, 0x3037},
    {0x303D, 0x303F},   {0x309B, 0x309C},    {0x30A0, 0x30A0},
    {0x30FB, 0x30FB},   {0x3190, 0x319F},    {0x31C0, 0x31EF},
    {0x3200, 0x33FF},   {0x4DC0, 0x4DFF},    {0xA490, 0xA4CF},
    {0xA4FE, 0xA4FF},   {0xA60D, 0xA60F},    {0xA673, 0xA673},
    {0xA67E, 0xA67E},   {0xA6F2, 0xA6F7},    {0xA700, 0xA716},
    {0xA720, 0xA721},   {0xA789, 0xA78A},    {0xA828, 0xA82B},
    {0xA830, 0xA839},   {0xA874, 0xA877},    {0xD800, 0xF8FF},
    {0xFB29, 0xFB29},   {0xFD3E, 0xFD4F},    {0xFDFC, 0xFDFF},
    {0xFE10, 0xFE1F},   {0xFE30, 0xFE32},    {0xFE35, 0xFE4C},
    {0xFE50, 0xFE6F},   {0xFEFF, 0xFEFF},    {0xFF01, 0xFF0F},
    {0xFF1A, 0xFF20},   {0xFF3B, 0xFF3E},    {0xFF40, 0xFF40},
    {0xFF5B, 0xFF65},   {0xFFE0, 0xFFFF},    {0x10100, 0x1013F},
    {0x1D000, 0x1D24F}, {0x1D300, 0x1D35F},  {0x1EC70, 0x1ECBF},
    {0x1ED00, 0x1ED4F}, {0x1EEF0, 0x1EEFF},  {0x1F000, 0x1FBFF},
    {0xE0000, 0xE00FF}, {0xE01F0, 0x10FFFF},
};

// Identifier characters that may continue but not start an identifier:
// combining marks, joiners and digits of other scripts (approximate).
constexpr CharRange kContinueOnly[] = {
    {0xB7, 0xB7},     {0x387, 0x387},     {0x300, 0x36F},     {0x483, 0x489},
    {0x591, 0x5BD},   {0x5BF, 0x5BF},     {0x5C1, 0x5C2},     {0x5C4, 0x5C5},
    {0x5C7, 0x5C7},   {0x610, 0x61A},     {0x64B, 0x669},     {0x670, 0x670},
    {0x6D6, 0x6DC},   {0x6DF, 0x6E4},     {0x6E7, 0x6E8},     {0x6EA, 0x6ED},
    {0x6F0, 0x6F9},   {0x711, 0x711},     {0x730, 0x74A},     {0x7A6, 0x7B0},
    {0x7C0, 0x7C9},   {0x900, 0x903},     {0x93A, 0x93C},     {0x93E, 0x94F},
    {0x951, 0x957},   {0x962, 0x963},     {0x966, 0x96F},     {0xE31, 0xE31},
    {0xE34, 0xE3A},   {0xE47, 0xE4E},     {0xE50, 0xE59},     {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x200C, 0x200D},   {0x203F, 0x2040},   {0x2054, 0x2054},
    {0x20D0, 0x20FF}, {0x302A, 0x302F},   {0x3099, 0x309A},   {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xFE33, 0xFE34},   {0xFE4D, 0xFE4F},   {0xFF10, 0xFF19},
    {0xFF3F, 0xFF3F}, {0x1D7CE, 0x1D7FF}, {0xE0100, 0xE01EF},
};

// Grapheme_Extend, which escape_debug escapes (approximate).
constexpr CharRange kGraphemeExtend[] = {
    {0x300, 0x36F},     {0x483, 0x489},   {0x591, 0x5BD},   {0x5BF, 0x5BF},
    {0x5C1, 0x5C2},     {0x5C4, 0x5C5},   {0x5C7, 0x5C7},   {0x610, 0x61A},
    {0x64B, 0x65F},     {0x670, 0x670},   {0x6D6, 0x6DC},   {0x6DF, 0x6E4},
    {0x6E7, 0x6E8},     {0x6EA, 0x6ED},   {0x711, 0x711},   {0x730, 0x74A},
    {0x900, 0x902},     {0x93A, 0x93A},   {0x93C, 0x93C},   {0x941, 0x948},
    {0x94D, 0x94D},     {0x951, 0x957},   {0x962, 0x963},   {0xE31, 0xE31},
    {0xE34, 0xE3A},     {0xE47, 0xE4E},   {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200C, 0x200C},   {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A},
    {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F}, {0xFF9E, 0xFF9F}, {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};

// What is_printable calls unprintable: controls, format characters,
// separators other than the space, private use and noncharacters.
constexpr CharRange kUnprintable[] = {
    {0x0, 0x1F},        {0x7F, 0xA0},       {0xAD, 0xAD},
    {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},
    {0x70F, 0x70F},     {0x1680, 0x1680},   {0x180E, 0x180E},
    {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x2064},
    {0x2066, 0x206F},   {0x3000, 0x3000},   {0xD800, 0xF8FF},
    {0xFDD0, 0xFDEF},   {0xFEFF, 0xFEFF},   {0xFFF0, 0xFFFB},
    {0xFFFE, 0xFFFF},   {0x110BD, 0x110BD}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE001F}, {0xE0080, 0xE00FF}, {0xE01F0, 0x10FFFF},
};

bool lex_is_ascii_alpha(uint32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool lex_is_unicode_ident(uint32_t c) {
  // The lower bound is needed because kNotIdentifier has no ASCII entries: without it a space
  // would count as an identifier character. Likewise the table ends at 0x10FFFF, so larger values
  // have to be refused here.
  return c >= 0x80 && c <= 0x10FFFF && !lex_in_ranges(c, kNotIdentifier);
}

}  // namespace

Decoded decode_at(StringView s, size_t offset) {
  // At or past the end the result is a default Decoded, which also keeps the precondition of
  // `lex_sequence_length`.
  if (offset >= s.size()) return Decoded{};
  size_t length = lex_sequence_length(s, offset);
  auto byte = [&](size_t i) {
    // Going through unsigned char keeps a high byte from being sign-extended into the upper bits
    // of the code point.
    return static_cast<uint32_t>(static_cast<unsigned char>(s[offset + i]));
  };
  switch (length) {
    case 1:
      return Decoded{byte(0), 1};
    case 2:
      // The lead byte gives its low five bits and the continuation byte six: C3 A9 becomes 0x03 <<
      // 6 | 0x29 = 0xE9.
      return Decoded{((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F), 2};
    case 3:
      // E2 82 AC becomes 0x2000 | 0x80 | 0x2C = U+20AC.
      return Decoded{
          ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F),
          3};
    case 4:
      return Decoded{((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) |
                         ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F),
                     4};
    default:
      // Malformed input yields the replacement character with length 1, so a reader still moves
      // forward. A U+FFFD really written in the text has length 3, which tells the two apart.
      return Decoded{0xFFFD, 1};
  }
}

size_t find_invalid_utf8(StringView s) {
  size_t at = 0;
  while (at < s.size()) {
    size_t length = lex_sequence_length(s, at);
    // The offset returned is where the bad sequence starts, not the byte that spoils it: for "a"
    // followed by a truncated E2 82 it is 1. Empty text gives npos.
    if (length == 0) return at;
    at += length;
  }
  return StringView::npos;
}

bool is_rust_whitespace(uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == ' ' || c == 0x85 || c == 0x200E ||
         c == 0x200F || c == 0x2028 || c == 0x2029;
}

bool is_ident_start(uint32_t c) {
  if (c < 0x80) return c == '_' || lex_is_ascii_alpha(c);
  // Whatever may start an identifier may also continue one, since both tests share
  // `lex_is_unicode_ident`. The combining accent U+0301 is in kContinueOnly, so it can follow a
  // letter but not begin a name.
  return lex_is_unicode_ident(c) && !lex_in_ranges(c, kContinueOnly);
}

bool is_ident_continue(uint32_t c) {
  if (c < 0x80) return c == '_' || lex_is_ascii_alpha(c) || is_ascii_digit(c);
  return lex_is_unicode_ident(c);
}

// `Lexer::punct` also uses this set to decide spacing. The single quote is left out, so the `&` in
// `&'a` stays alone; adding it would make that `&` joint. Delimiters and the backslash are handled
// apart in `Lexer::next`.
bool is_punct_char(uint32_t c) {
  switch (c) {
    case '=':
    case '<':
    case '>':
    case '!':
    case '~':
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
    case '&':
    case '|':
    case '@':
    case '.':
    case ',':
    case ';':
    case ':':
    case '#':
    case '$':
    case '?':
      return true;
    default:
      return false;
  }
}

// The inverse of `decode_at`. The value is not checked, so the caller must pass a valid code
// point; a surrogate would come out as three bytes that `find_invalid_utf8` rejects.
void append_utf8(Text& out, uint32_t c) {
  if (c < 0x80) {
    out.append(static_cast<char>(c));
  } else if (c < 0x800) {
    out.append(static_cast<char>(0xC0 | (c >> 6)));
    out.append(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.append(static_cast<char>(0xE0 | (c >> 12)));
    out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.append(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.append(static_cast<char>(0xF0 | (c >> 18)));
    out.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.append(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void append_unicode_escape(Text& out, uint32_t c) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.append("\\u{");
  // Begins at the top one of eight hex digits and skips leading zeros, but stops at shift 0 so
  // that zero still prints one digit. For 0x200B the shift falls to 12 and the digits are 200b.
  int shift = 28;
  while (shift > 0 && ((c >> shift) & 0xF) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out.append(kHex[(c >> shift) & 0xF]);
  out.append('}');
}

// `Lexer::doc_comment` puts the result between double quotes, so the quote and the backslash must
// be escaped for the literal to end where it should.
void append_escape_debug(Text& out, uint32_t c) {
  switch (c) {
    case '\0':
      out.append("\\0");
      return;
    case '\t':
      out.append("\\t");
      return;
    case '\r':
      out.append("\\r");
      return;
    case '\n':
      out.append("\\n");
      return;
    case '\\':
      out.append("\\\\");
      return;
    case '\'':
      out.append("\\'");
      return;
    case '"':
      out.append("\\\"");
      return;
    default:
      break;
  }
  if (lex_in_ranges(c, kGraphemeExtend) || lex_in_ranges(c, kUnprintable)) {
    append_unicode_escape(out, c);
    return;
  }
  append_utf8(out, c);
}

}  // namespace lex
}  // namespace trelmo
