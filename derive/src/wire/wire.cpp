// Decoding the input buffer (the format is described in wire.h). The bytes
// come from the other side of a language boundary, so every count and tag
// is checked and nothing is read past the end.
#include "wire/wire.h"

#include <cstring>

#include "base/string_view.h"
#include "base/utf8.h"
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

// A reader of the first format takes a buffer's first four bytes for its
// entry count: each mark must count more than it ever accepted (wire.h).
constexpr uint32_t wire_mark_as_count(const uint8_t (&mark)[4]) {
  return uint32_t{mark[0]} | uint32_t{mark[1]} << 8 | uint32_t{mark[2]} << 16 |
         uint32_t{mark[3]} << 24;
}
static_assert(wire_mark_as_count(kWireInputMark) > Span::kMaxTokens &&
                  wire_mark_as_count(kWireAnswerMark) > Span::kMaxTokens,
              "marks that the first format reads as counts it refuses");

bool wire_is_ascii(StringView text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Decodes `count` entries as trees of `tokens`: the item's, each spanned at
// itself, or a lexed string's, each spanned at the literal (`string_span`).
Status wire_decode_trees(WireReader& in, uint32_t count, TokenBuffer& tokens,
                         const Span* string_span) {
  if (count > in.remaining() / kWireMinInputEntry) {
    return wire_error("input", "truncated");
  }
  const bool from_input = string_span == nullptr;
  const uint32_t first = tokens.size();
  Vec<WireOpenGroup> open;
  for (uint32_t i = 0; i < count; ++i) {
    while (!open.empty() && open.back().end == i) {
      tokens.close_group(open.back().index);
      open.pop_back();
    }
    uint8_t tag = 0;
    if (!in.u8(&tag)) return wire_error("input", "truncated");
    Token token;
    token.span = from_input ? Span::of_token(first + i) : *string_span;
    token.from_input = from_input;
    switch (tag) {
      case static_cast<uint8_t>(TokenKind::kIdent):
      case static_cast<uint8_t>(TokenKind::kLiteral): {
        token.kind = static_cast<TokenKind>(tag);
        if (!in.text(&token.text)) return wire_error("input", "truncated");
        if (token.text.empty()) return wire_error("input", "empty token text");
        // The compiler's text is UTF-8; everything downstream relies on it.
        if (!wire_is_ascii(token.text) &&
            find_invalid_utf8(token.text) != StringView::npos) {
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
                                           token.span, from_input);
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
  return Status::success();
}

// The lexed strings after the item: each names a string literal of the
// item, at most once.
Status wire_decode_strings(WireReader& in, TokenBuffer& tokens) {
  const uint32_t item_size = tokens.size();
  uint32_t count = 0;
  if (!in.u32(&count)) return wire_error("input", "truncated");
  // A string entry is at least its literal index and its flag.
  if (count > in.remaining() / 5) return wire_error("input", "truncated");
  for (uint32_t i = 0; i < count; ++i) {
    LexedString string;
    uint8_t lexed = 0;
    if (!in.u32(&string.literal) || !in.u8(&lexed)) {
      return wire_error("input", "truncated");
    }
    if (string.literal >= item_size ||
        tokens[string.literal].kind != TokenKind::kLiteral ||
        tokens.lexed_string(string.literal) != nullptr || lexed > 1) {
      return wire_error("input", "bad lexed string");
    }
    string.lexed = lexed == 1;
    string.tokens = TokenRange{tokens.size(), tokens.size()};
    if (string.lexed) {
      uint32_t entries = 0;
      if (!in.u32(&entries)) return wire_error("input", "truncated");
      if (entries > Span::kMaxTokens - tokens.size()) {
        return wire_error("input", "too many tokens");
      }
      const Span span = tokens[string.literal].span;
      TRELMO_TRY(wire_decode_trees(in, entries, tokens, &span));
      string.tokens.end = tokens.size();
    }
    tokens.add_lexed_string(string);
  }
  return Status::success();
}

// "wire format version 2", or what the first format is called.
Text wire_version_text(uint32_t version) {
  if (version == kWireNoVersion) {
    return Text("the wire format from before versions");
  }
  Text text("wire format version ");
  text.append_decimal(version);
  return text;
}

}  // namespace

Error wire_version_error(uint32_t bridge_version, uint32_t core_version) {
  return Error::at_call_site(diagnostic_message(
      Diag::kWireVersionMismatch, wire_version_text(bridge_version).view(),
      wire_version_text(core_version).view()));
}

uint32_t wire_input_version(const uint8_t* data, size_t size) {
  return wire_header_version(data, size, kWireInputMark);
}

Result<TokenBuffer> decode_input(const uint8_t* data, size_t size) {
  const uint32_t version = wire_input_version(data, size);
  if (version != kWireFormatVersion) {
    return wire_version_error(version, kWireFormatVersion);
  }
  WireReader in(data + kWireHeaderSize, size - kWireHeaderSize);
  uint32_t count = 0;
  if (!in.u32(&count)) return wire_error("input", "truncated");
  if (count > Span::kMaxTokens) return wire_error("input", "too many tokens");
  TokenBuffer tokens;
  TRELMO_TRY(wire_decode_trees(in, count, tokens, nullptr));
  tokens.end_item();
  // The strings may be left out when there are none.
  if (in.remaining() != 0) TRELMO_TRY(wire_decode_strings(in, tokens));
  if (in.remaining() != 0) return wire_error("input", "trailing bytes");
  return tokens;
}

}  // namespace trelmo
