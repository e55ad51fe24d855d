// The bridge's side of the wire, in C++: what tests, fuzzers and
// trelmo-expand use to stand in for the compiler.
#include "standalone/wire_peer.h"

#include "base/string_view.h"
#include "lexer/lexer.h"
#include "wire/wire_reader.h"

namespace trelmo {

namespace {

// Builds compiler-side input buffers from tokens and turns output buffers back into token streams.
// Encoding appends to the caller's vector: a header, an entry count, then the trees in preorder,
// with nesting carried by counts instead of closing entries. Decoding checks the header first,
// then walks the entries once with a stack of open groups, and returns an error at the first entry
// that breaks the format. encode_output leaves the format to OutputEncoding.
void wire_put_u8(Vec<uint8_t>* out, uint8_t value) { out->push_back(value); }

// Least significant byte first, whatever the host's byte order: 0x01020304 is appended as 04 03 02
// 01.
void wire_put_u32(Vec<uint8_t>* out, uint32_t value) {
  out->push_back(static_cast<uint8_t>(value));
  out->push_back(static_cast<uint8_t>(value >> 8));
  out->push_back(static_cast<uint8_t>(value >> 16));
  out->push_back(static_cast<uint8_t>(value >> 24));
}

// The length goes first and no terminator follows, so an empty text is just four zero bytes.
void wire_put_text(Vec<uint8_t>* out, StringView text) {
  wire_put_u32(out, static_cast<uint32_t>(text.size()));
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  out->append(bytes, bytes + text.size());
}

// The trees of [begin, end) as input entries.
void wire_put_trees(const TokenBuffer& tokens, TokenRange range,
                    Vec<uint8_t>* out) {
  // Stepping by one also visits a group's contents, which lie right behind it in the buffer, so no
  // recursion is needed.
  for (uint32_t i = range.begin; i < range.end; ++i) {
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
        // The count covers descendants at every depth: a group at index 5 whose end is 9 writes 3,
        // for entries 6 to 8. Being relative, it holds wherever the range starts.
        wire_put_u32(out, token.end - i - 1);
        break;
    }
  }
}

}  // namespace

// Taking the array by reference keeps its size in the type, so `sizeof mark` is 4 and not the size
// of a pointer.
void encode_header(const uint8_t (&mark)[4], uint32_t version,
                   Vec<uint8_t>* out) {
  out->append(mark, mark + sizeof mark);
  wire_put_u32(out, version);
}

void encode_input(const TokenBuffer& tokens, Vec<uint8_t>* out) {
  encode_header(kWireInputMark, kWireFormatVersion, out);
  const TokenRange item = tokens.all();
  wire_put_u32(out, item.end);
  wire_put_trees(tokens, item, out);
  const Vec<LexedString>& strings = tokens.lexed_strings();
  // Without lexed strings the section is left out entirely, with no zero count in its place.
  if (strings.empty()) return;
  wire_put_u32(out, static_cast<uint32_t>(strings.size()));
  for (const LexedString& string : strings) {
    wire_put_u32(out, string.literal);
    wire_put_u8(out, string.lexed ? 1 : 0);
    // A string that was not lexed ends at its 0 flag; a reader must not expect a token count after
    // it.
    if (!string.lexed) continue;
    wire_put_u32(out, string.tokens.end - string.tokens.begin);
    wire_put_trees(tokens, string.tokens, out);
  }
}

Result<TokenStream> decode_output(const uint8_t* data, size_t size,
                                  uint32_t input_size) {
  const uint32_t version = wire_header_version(data, size, kWireAnswerMark);
  if (version != kWireFormatVersion) {
    return wire_version_error(kWireFormatVersion, version);
  }
  // The subtraction is unsigned, so the header has to be checked before it.
  WireReader in(data + kWireHeaderSize, size - kWireHeaderSize);
  uint32_t count = 0;
  if (!in.u32(&count)) return wire_error("output", "truncated");
  // Bounds the count by what the remaining bytes could hold before any entry is read; dividing
  // avoids the overflow a multiplication could have.
  if (count > in.remaining() / kWireMinOutputEntry) {
    return wire_error("output", "truncated");
  }
  // The two site spans are tested first because they need no input token behind them.
  auto valid_span = [input_size](Span span) {
    return span.is_call_site() || span.is_mixed_site() ||
           span.token_index() < input_size;
  };

  TokenStream stream;
  Vec<WireOpenGroup> open;
  // The text entries so far, which repeats refer to.
  Vec<StringView> texts;
  for (uint32_t i = 0; i < count; ++i) {
    // Several groups can end at one entry: with a group at 0 holding 2 entries and one at 1
    // holding 1, both end at 3. Equality is enough, since `i` passes every end in turn.
    while (!open.empty() && open.back().end == i) {
      stream.close_group(open.back().index);
      open.pop_back();
    }
    uint8_t tag = 0;
    if (!in.u8(&tag)) return wire_error("output", "truncated");
    if (tag == kWireCopiesTag) {
      uint32_t first = 0;
      uint32_t copies = 0;
      if (!in.u32(&first) || !in.u32(&copies)) {
        return wire_error("output", "truncated");
      }
      // `first` is checked before it is subtracted, so the difference cannot wrap. With 10 input
      // tokens and `first` at 8, at most 2 copies pass.
      if (copies == 0 || first >= input_size || copies > input_size - first) {
        return wire_error("output", "bad copy index");
      }
      for (uint32_t k = 0; k < copies; ++k) stream.copy(first + k);
      continue;
    }
    if (tag == static_cast<uint8_t>(OutKind::kCopy)) {
      uint32_t index = 0;
      if (!in.u32(&index)) return wire_error("output", "truncated");
      if (index >= input_size) return wire_error("output", "bad copy index");
      stream.copy(index);
      continue;
    }
    if (tag == kWireTextTag || tag == kWireRepeatTag) {
      StringView text;
      if (tag == kWireRepeatTag) {
        uint32_t number = 0;
        if (!in.u32(&number)) return wire_error("output", "truncated");
        // Repeats are numbered by text entries alone, from 0, and can only refer backwards; a
        // repeat adds no number of its own.
        if (number >= texts.size()) return wire_error("output", "bad repeat");
        text = texts[number];
      } else {
        if (!in.text(&text)) return wire_error("output", "truncated");
        texts.push_back(text);
      }
      // The compiler side lexes a run the same way.
      Result<TokenBuffer> run = lex_fragment(text, Span::call_site());
      if (!run.ok()) {
        return Error::at_call_site(
            format("malformed output buffer: text does not lex: {}: {}",
                   run.error().first_text(), text));
      }
      // A text can lex without error and still give no tokens; such an entry is refused too.
      if (run.value().size() == 0) {
        return wire_error("output", "text does not lex");
      }
      const TokenBuffer& tokens = run.value();
      stream.append(tokens, TokenRange{0, tokens.size()});
      continue;
    }
    // The special tags were handled above, so this bound makes the cast to OutKind below valid.
    if (tag > static_cast<uint8_t>(OutKind::kGroup)) {
      return wire_error("output", "bad tag");
    }
    // The span comes ahead of the fields that depend on the tag, so it is read once for all
    // remaining kinds.
    uint32_t raw = 0;
    if (!in.u32(&raw)) return wire_error("output", "truncated");
    Span span = Span::from_raw(raw);
    if (!valid_span(span)) return wire_error("output", "bad span");
    switch (static_cast<OutKind>(tag)) {
      case OutKind::kIdent:
      case OutKind::kLiteral: {
        StringView text;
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
          stream.punct(StringView(&ch, 1), span);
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
        // Groups ending at `i` are already closed, so the limit is above `i` and `limit - i - 1`
        // cannot wrap. Inside a parent ending at 6, a group at 3 may hold at most 2 entries.
        uint32_t limit = open.empty() ? count : open.back().end;
        if (inner > limit - i - 1) {
          return wire_error("output", "group overruns its parent");
        }
        uint32_t group =
            stream.open_group(static_cast<Delimiter>(delimiter), span);
        // The index counts tokens in the stream, the end counts wire entries. The two drift apart
        // once a text or a run of copies adds several tokens for one entry.
        open.push_back(WireOpenGroup{group, i + 1 + inner});
        break;
      }
      case OutKind::kCopy:
      case OutKind::kText:
        break;
    }
  }
  // Groups that end exactly at `count` are still open here, because the loop stops before reaching
  // that index.
  while (!open.empty()) {
    stream.close_group(open.back().index);
    open.pop_back();
  }
  if (in.remaining() != 0) return wire_error("output", "trailing bytes");
  return stream;
}

void encode_output(const TokenStream& stream, Vec<uint8_t>* out) {
  OutputEncoding encoding(stream);
  size_t start = out->size();
  // Existing bytes in `out` are kept. The data pointer is taken after the resize, which may move
  // the storage.
  out->resize(start + encoding.size());
  encoding.write(out->data() + start);
}

}  // namespace trelmo
