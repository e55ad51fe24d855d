// Decoding the input buffer (the format is described in wire.h). The bytes
// come from the other side of a language boundary, so every count and tag
// is checked and nothing is read past the end.
#include "wire/wire.h"

#include <cstring>

#include "base/string_view.h"
#include "lexer/lexer_chars.h"
#include "wire/wire_reader.h"

namespace trelmo {

namespace {

// The tags are the enumerators' values; the Rust side relies on these.
static_assert(static_cast<uint8_t>(TokenKind::kIdent) == 0 &&
                  static_cast<uint8_t>(TokenKind::kPunct) == 1 &&
                  static_cast<uint8_t>(TokenKind::kLiteral) == 2 &&
                  static_cast<uint8_t>(TokenKind::kGroup) == 3,
              "input tags");
static_assert(static_cast<uint8_t>(OutKind::kCopy) == 0 &&
                  static_cast<uint8_t>(OutKind::kIdent) == 1 &&
                  static_cast<uint8_t>(OutKind::kPunct) == 2 &&
                  static_cast<uint8_t>(OutKind::kLiteral) == 3 &&
                  static_cast<uint8_t>(OutKind::kGroup) == 4,
              "output tags");
static_assert(static_cast<uint8_t>(Delimiter::kParenthesis) == 0 &&
                  static_cast<uint8_t>(Delimiter::kBrace) == 1 &&
                  static_cast<uint8_t>(Delimiter::kBracket) == 2 &&
                  static_cast<uint8_t>(Delimiter::kNone) == 3,
              "delimiters");
static_assert(static_cast<uint8_t>(Spacing::kAlone) == 0 &&
                  static_cast<uint8_t>(Spacing::kJoint) == 1,
              "spacing");

bool wire_is_ascii(StringView text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

Result<TokenBuffer> decode_input(const uint8_t* data, size_t size) {
  WireReader in(data, size);
  uint32_t count = 0;
  if (!in.u32(&count)) return wire_error("input", "truncated");
  if (count > Span::kMaxTokens) return wire_error("input", "too many tokens");
  if (count > in.remaining() / kWireMinInputEntry) {
    return wire_error("input", "truncated");
  }

  TokenBuffer tokens;
  Vec<WireOpenGroup> open;
  for (uint32_t i = 0; i < count; ++i) {
    while (!open.empty() && open.back().end == i) {
      tokens.close_group(open.back().index);
      open.pop_back();
    }
    uint8_t tag = 0;
    if (!in.u8(&tag)) return wire_error("input", "truncated");
    Token token;
    token.span = Span::of_token(i);
    token.from_input = true;
    switch (tag) {
      case static_cast<uint8_t>(TokenKind::kIdent):
      case static_cast<uint8_t>(TokenKind::kLiteral): {
        token.kind = static_cast<TokenKind>(tag);
        if (!in.text(&token.text)) return wire_error("input", "truncated");
        if (token.text.empty()) return wire_error("input", "empty token text");
        // The compiler's text is UTF-8; everything downstream relies on it.
        if (!wire_is_ascii(token.text) &&
            lex::find_invalid_utf8(token.text) != StringView::npos) {
          return wire_error("input", "text is not UTF-8");
        }
        tokens.push_leaf(token);
        break;
      }
      case static_cast<uint8_t>(TokenKind::kPunct): {
        uint8_t c = 0;
        uint8_t spacing = 0;
        if (!in.u8(&c) || !in.u8(&spacing)) {
          return wire_error("input", "truncated");
        }
        if (!wire_is_punct(c)) {
          return wire_error("input", "bad punctuation character");
        }
        if (spacing > 1) return wire_error("input", "bad spacing");
        token.kind = TokenKind::kPunct;
        token.punct = static_cast<char>(c);
        token.spacing = static_cast<Spacing>(spacing);
        tokens.push_leaf(token);
        break;
      }
      case static_cast<uint8_t>(TokenKind::kGroup): {
        uint8_t delimiter = 0;
        uint32_t inner = 0;
        if (!in.u8(&delimiter) || !in.u32(&inner)) {
          return wire_error("input", "truncated");
        }
        if (delimiter > 3) return wire_error("input", "bad delimiter");
        uint32_t limit = open.empty() ? count : open.back().end;
        if (inner > limit - i - 1) {
          return wire_error("input", "group overruns its parent");
        }
        uint32_t group = tokens.open_group(static_cast<Delimiter>(delimiter),
                                           Span::of_token(i), true);
        open.push_back(WireOpenGroup{group, i + 1 + inner});
        break;
      }
      default:
        return wire_error("input", "bad tag");
    }
  }
  while (!open.empty()) {
    tokens.close_group(open.back().index);
    open.pop_back();
  }
  if (in.remaining() != 0) return wire_error("input", "trailing bytes");
  return tokens;
}

}  // namespace trelmo
