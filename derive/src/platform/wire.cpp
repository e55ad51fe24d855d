// Encoding and decoding the two wire buffers (the format is described in
// wire.h). The decoders take bytes from the other side of a language
// boundary, so they check every count and tag and never read past the end.
#include "platform/wire.h"

#include <cstring>
#include <string_view>

#include "platform/lexer.h"
#include "platform/lexer_chars.h"

namespace trelmo {

namespace {

// The tags are the enumerators' values; the Rust side relies on these.
static_assert(static_cast<uint8_t>(TokenKind::kIdent) == 0 &&
                  static_cast<uint8_t>(TokenKind::kPunct) == 1 &&
                  static_cast<uint8_t>(TokenKind::kLiteral) == 2 &&
                  static_cast<uint8_t>(TokenKind::kGroup) == 3,
              "input tags");
// decode_output refuses any tag above kGroup and then casts the byte, so kGroup has to stay the
// highest of these values.
static_assert(static_cast<uint8_t>(OutKind::kCopy) == 0 &&
                  static_cast<uint8_t>(OutKind::kIdent) == 1 &&
                  static_cast<uint8_t>(OutKind::kPunct) == 2 &&
                  static_cast<uint8_t>(OutKind::kLiteral) == 3 &&
                  static_cast<uint8_t>(OutKind::kGroup) == 4,
              "output tags");
// Both decoders accept a delimiter byte up to 3 and cast it straight to Delimiter, which is only
// right while the enumerators are exactly 0 to 3.
static_assert(static_cast<uint8_t>(Delimiter::kParenthesis) == 0 &&
                  static_cast<uint8_t>(Delimiter::kBrace) == 1 &&
                  static_cast<uint8_t>(Delimiter::kBracket) == 2 &&
                  static_cast<uint8_t>(Delimiter::kNone) == 3,
              "delimiters");
static_assert(static_cast<uint8_t>(Spacing::kAlone) == 0 &&
                  static_cast<uint8_t>(Spacing::kJoint) == 1,
              "spacing");

// The smallest entries: an input punct (tag, char, spacing) and an output
// copy (tag, index). A count that the remaining bytes cannot hold is refused
// before anything is allocated for it.
constexpr size_t kWireMinInputEntry = 3;
// A text run starts with a tag and a four-byte length, so five bytes is its floor as well.
constexpr size_t kWireMinOutputEntry = 5;

// The punctuation characters the compiler can hand over or accept back.
bool wire_is_punct(uint8_t c) {
  // The quote is in the set because a lifetime such as `'a` travels as two tokens, the quote and
  // then the identifier.
  static constexpr std::string_view kPunct = "=<>!~+-*/%^&|@.,;:#$?'";
  return c != 0 && kPunct.find(static_cast<char>(c)) != std::string_view::npos;
}

// Reads forward over bytes it does not own. pos_ never passes size_, because every read checks
// remaining() before it advances, so the subtraction there cannot wrap. A read that returns false
// leaves its output untouched, and the decoders give up at the first one.
class WireReader {
 public:
  WireReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  [[nodiscard]] size_t remaining() const { return size_ - pos_; }

  [[nodiscard]] bool u8(uint8_t* out) {
    if (remaining() < 1) return false;
    *out = data_[pos_++];
    return true;
  }
  // Little-endian, put together byte by byte so that neither the host's byte order nor the
  // alignment of the data matters: 01 02 00 00 reads as 513. Each byte is widened before its
  // shift, which keeps the top one from shifting into a sign bit.
  [[nodiscard]] bool u32(uint32_t* out) {
    if (remaining() < 4) return false;
    const uint8_t* p = data_ + pos_;
    *out = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
           uint32_t{p[3]} << 24;
    pos_ += 4;
    return true;
  }
  // A length-prefixed text, viewed in place.
  [[nodiscard]] bool text(std::string_view* out) {
    uint32_t length = 0;
    // The length is compared with what is left after its own four bytes, before the view is made.
    // The view points into the caller's data and is valid only as long as that is.
    if (!u32(&length) || remaining() < length) return false;
    *out =
        std::string_view(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

void wire_put_u8(Vec<uint8_t>* out, uint8_t value) { out->push_back(value); }

// The mirror of WireReader::u32, lowest byte first: 300 is written as 44, 1, 0, 0.
void wire_put_u32(Vec<uint8_t>* out, uint32_t value) {
  out->push_back(static_cast<uint8_t>(value));
  out->push_back(static_cast<uint8_t>(value >> 8));
  out->push_back(static_cast<uint8_t>(value >> 16));
  out->push_back(static_cast<uint8_t>(value >> 24));
}

void wire_put_text(Vec<uint8_t>* out, std::string_view text) {
  wire_put_u32(out, static_cast<uint32_t>(text.size()));
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  out->append(bytes, bytes + text.size());
}

// Points at the call site, since a malformed buffer gives no reliable input token to blame. The
// message reads like "malformed input buffer: truncated".
Error wire_error(std::string_view which, std::string_view what) {
  return Error::at_call_site(format("malformed {} buffer: {}", which, what));
}

// The groups a decoder is inside, innermost last, each with the entry index
// one past its last inner entry. Kept on the heap: nesting depth is whatever
// the buffer says.
struct WireOpenGroup {
  // What open_group returned, handed back to close_group. It is kept apart from `end`, which
  // counts wire entries: in the output a single text entry can append several tokens, so the two
  // numberings can drift apart.
  uint32_t index;
  uint32_t end;
};

bool wire_is_ascii(std::string_view text) {
  for (char c : text) {
    // Without the cast, a platform with signed char would see bytes from 0x80 up as negative and
    // take them for ASCII.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

Result<TokenBuffer> decode_input(const uint8_t* data, size_t size) {
  WireReader in(data, size);
  uint32_t count = 0;
  if (!in.u32(&count)) return wire_error("input", "truncated");
  // A span keeps the token index in its upper 30 bits, so a larger index would lose its top bits
  // in Span::of_token.
  if (count > Span::kMaxTokens) return wire_error("input", "too many tokens");
  // Dividing avoids the overflow that multiplying the count could cause. With 10 bytes left, at
  // most 3 entries can follow.
  if (count > in.remaining() / kWireMinInputEntry) {
    return wire_error("input", "truncated");
  }

  TokenBuffer tokens;
  Vec<WireOpenGroup> open;
  for (uint32_t i = 0; i < count; ++i) {
    // Closes every group that ended just before entry i, innermost first. It loops because several
    // can end together: if entry 0 is a group of 2 and entry 1 a group of 1, both have end 3 and
    // close when i is 3. An empty group closes on the next turn.
    while (!open.empty() && open.back().end == i) {
      tokens.close_group(open.back().index);
      open.pop_back();
    }
    uint8_t tag = 0;
    if (!in.u8(&tag)) return wire_error("input", "truncated");
    Token token;
    // The span is the entry's position in the buffer, so it is not sent; the other side finds the
    // token again by counting entries the same way.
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
            lex::find_invalid_utf8(token.text) != std::string_view::npos) {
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
        // Groups ending at i were closed above, so limit is greater than i and the subtraction
        // cannot wrap. With limit 5 and i 2, at most 2 inner entries fit. This also keeps i + 1 +
        // inner within limit, so a group never ends after its parent.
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
  // Groups that reach the end of the buffer have end equal to count, a value i never takes inside
  // the loop.
  while (!open.empty()) {
    tokens.close_group(open.back().index);
    open.pop_back();
  }
  if (in.remaining() != 0) return wire_error("input", "trailing bytes");
  return tokens;
}

// Writes tokens in their flat preorder, so a group's contents simply follow it and no closer is
// written. Spans are left out, because decode_input makes them again from positions.
void encode_input(const TokenBuffer& tokens, Vec<uint8_t>* out) {
  wire_put_u32(out, tokens.size());
  for (uint32_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    wire_put_u8(out, static_cast<uint8_t>(token.kind));
    switch (token.kind) {
      case TokenKind::kIdent:
      case TokenKind::kLiteral:
        wire_put_text(out, token.text);
        break;
      case TokenKind::kPunct:
        wire_put_u8(out, static_cast<uint8_t>(token.punct));
        wire_put_u8(out, static_cast<uint8_t>(token.spacing));
        break;
      case TokenKind::kGroup:
        wire_put_u8(out, static_cast<uint8_t>(token.delimiter));
        // The number of inner tokens at all depths, not just direct children: a group at 2 whose
        // end is 5 writes 2.
        wire_put_u32(out, token.end - i - 1);
        break;
    }
  }
}

Result<TokenStream> decode_output(const uint8_t* data, size_t size,
                                  uint32_t input_size) {
  WireReader in(data, size);
  uint32_t count = 0;
  if (!in.u32(&count)) return wire_error("output", "truncated");
  if (count > in.remaining() / kWireMinOutputEntry) {
    return wire_error("output", "truncated");
  }
  // The call site has to be tested first: its raw value has all bits set, so its part would read
  // as 3 and be refused. Raw 13 is token 3 with part kOpen; raw 15 is token 3 with part 3, which
  // names nothing.
  auto valid_span = [input_size](Span span) {
    return span.is_call_site() || (span.token_index() < input_size &&
                                   span.part() != static_cast<Span::Part>(3));
  };

  TokenStream stream;
  Vec<WireOpenGroup> open;
  for (uint32_t i = 0; i < count; ++i) {
    while (!open.empty() && open.back().end == i) {
      stream.close_group(open.back().index);
      open.pop_back();
    }
    uint8_t tag = 0;
    if (!in.u8(&tag)) return wire_error("output", "truncated");
    // A copy carries an index and no span, so it is handled before the span that the remaining
    // kinds share is read.
    if (tag == static_cast<uint8_t>(OutKind::kCopy)) {
      uint32_t index = 0;
      if (!in.u32(&index)) return wire_error("output", "truncated");
      if (index >= input_size) return wire_error("output", "bad copy index");
      stream.copy(index);
      continue;
    }
    // A run counts as one entry in the enclosing group's inner count, however many tokens it lexes
    // to. It has no span field either; its tokens are lexed with the call site as their span.
    if (tag == kWireTextTag) {
      std::string_view text;
      if (!in.text(&text)) return wire_error("output", "truncated");
      // The compiler side lexes a run the same way.
      Result<TokenBuffer> run = lex_fragment(text, Span::call_site());
      if (!run.ok()) {
        return Error::at_call_site(
            format("malformed output buffer: text does not lex: {}: {}",
                   run.error().first_text(), text));
      }
      if (run.value().size() == 0) {
        return wire_error("output", "text does not lex");
      }
      const TokenBuffer& tokens = run.value();
      stream.append(tokens, TokenRange{0, tokens.size()});
      continue;
    }
    if (tag > static_cast<uint8_t>(OutKind::kGroup)) {
      return wire_error("output", "bad tag");
    }
    uint32_t raw = 0;
    if (!in.u32(&raw)) return wire_error("output", "truncated");
    Span span = Span::from_raw(raw);
    if (!valid_span(span)) return wire_error("output", "bad span");
    switch (static_cast<OutKind>(tag)) {
      // Both kinds have the same layout after the tag and differ only in the stream method that
      // receives the text.
      case OutKind::kIdent:
      case OutKind::kLiteral: {
        std::string_view text;
        if (!in.text(&text)) return wire_error("output", "truncated");
        if (text.empty()) return wire_error("output", "empty token text");
        if (tag == static_cast<uint8_t>(OutKind::kIdent)) {
          stream.ident(text, span);
        } else {
          stream.literal(text, span);
        }
        break;
      }
      case OutKind::kPunct: {
        uint8_t c = 0;
        uint8_t spacing = 0;
        if (!in.u8(&c) || !in.u8(&spacing)) {
          return wire_error("output", "truncated");
        }
        if (!wire_is_punct(c)) {
          return wire_error("output", "bad punctuation character");
        }
        if (spacing > 1) return wire_error("output", "bad spacing");
        char ch = static_cast<char>(c);
        if (spacing == 1) {
          stream.punct_joint(ch, span);
        } else {
          stream.punct(std::string_view(&ch, 1), span);
        }
        break;
      }
      case OutKind::kGroup: {
        uint8_t delimiter = 0;
        uint32_t inner = 0;
        if (!in.u8(&delimiter) || !in.u32(&inner)) {
          return wire_error("output", "truncated");
        }
        if (delimiter > 3) return wire_error("output", "bad delimiter");
        // The same bound as in decode_input, measured in entries rather than in tokens of the
        // stream.
        uint32_t limit = open.empty() ? count : open.back().end;
        if (inner > limit - i - 1) {
          return wire_error("output", "group overruns its parent");
        }
        uint32_t group =
            stream.open_group(static_cast<Delimiter>(delimiter), span);
        open.push_back(WireOpenGroup{group, i + 1 + inner});
        break;
      }
      // Copies were dealt with before the switch; the case is listed so that the switch names
      // every OutKind without a default.
      case OutKind::kCopy:
        break;
    }
  }
  while (!open.empty()) {
    stream.close_group(open.back().index);
    open.pop_back();
  }
  // The count and the byte length must agree exactly, so bytes left after the last entry are an
  // error.
  if (in.remaining() != 0) return wire_error("output", "trailing bytes");
  return stream;
}

}  // namespace trelmo
