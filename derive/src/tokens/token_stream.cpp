// The output token stream and the template builder.
#include "tokens/token_stream.h"

#include <cstring>

#include "base/check.h"

namespace trelmo {

// Hands back an offset and not a pointer, so entries stay valid when the pool grows.
uint32_t TokenStream::push_text(StringView text) {
  uint32_t offset = static_cast<uint32_t>(pool_.size());
  pool_.append(text.data(), text.data() + text.size());
  return offset;
}

TokenStream& TokenStream::push_text_leaf(OutKind kind, StringView text,
                                         Span span) {
  OutToken token;
  token.kind = kind;
  token.span = span;
  token.text_offset = push_text(text);
  token.text_size = static_cast<uint32_t>(text.size());
  tokens_.push_back(token);
  return *this;
}

TokenStream& TokenStream::ident(StringView text, Span span) {
  return push_text_leaf(OutKind::kIdent, text, span);
}

// Joint whatever follows, unlike punct(), whose last character is alone.
TokenStream& TokenStream::punct_joint(char c, Span span) {
  OutToken token;
  token.kind = OutKind::kPunct;
  token.punct = c;
  token.spacing = Spacing::kJoint;
  token.span = span;
  tokens_.push_back(token);
  return *this;
}

TokenStream& TokenStream::punct(StringView chars, Span span) {
  for (size_t i = 0; i < chars.size(); ++i) {
    OutToken token;
    token.kind = OutKind::kPunct;
    token.punct = chars[i];
    // For `=>`, '=' has a successor and is joint, while '>' is the last and alone.
    token.spacing = i + 1 < chars.size() ? Spacing::kJoint : Spacing::kAlone;
    token.span = span;
    tokens_.push_back(token);
  }
  return *this;
}

TokenStream& TokenStream::literal(StringView text, Span span) {
  return push_text_leaf(OutKind::kLiteral, text, span);
}

// One entry however many trees the source holds, so next() steps over all of them at once.
TokenStream& TokenStream::source_text(StringView source) {
  return push_text_leaf(OutKind::kText, source, Span::call_site());
}

// Escapes byte by byte; bytes from 0x80 up pass through unchanged, which keeps UTF-8 sequences
// whole.
TokenStream& TokenStream::string_literal(StringView value, Span span) {
  Text text;
  text.append('"');
  static constexpr char kHex[] = "0123456789abcdef";
  for (char c : value) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare below 0x20 and
    // be escaped. The hex digits come from its two halves: 0x1b gives 1 and b, written `\x1b`.
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text.append('\\').append(c);
    } else if (c == '\n') {
      text.append("\\n");
    } else if (c == '\r') {
      text.append("\\r");
    } else if (c == '\t') {
      text.append("\\t");
    } else if (byte < 0x20 || byte == 0x7f) {
      // Other control characters cannot stand raw in a literal.
      text.append("\\x").append(kHex[byte >> 4]).append(kHex[byte & 15]);
    } else {
      text.append(c);
    }
  }
  text.append('"');
  // `text` is local, which is fine because literal() copies it into the pool before returning.
  return literal(text.view(), span);
}

TokenStream& TokenStream::int_literal(Int128 value, Span span) {
  return literal(value.to_signed_decimal().view(), span);
}

TokenStream& TokenStream::unsigned_literal(uint64_t value, Span span) {
  Text text;
  text.append_decimal(value);
  return literal(text.view(), span);
}

// The entry count stays 0 until close_group, so next() must not be used on a group still open. The
// result is an index because pushing more entries may move the storage.
uint32_t TokenStream::open_group(Delimiter delimiter, Span span) {
  OutToken token;
  token.kind = OutKind::kGroup;
  token.delimiter = delimiter;
  token.span = span;
  tokens_.push_back(token);
  return size() - 1;
}

void TokenStream::close_group(uint32_t group) {
  // Counts the entries after the group's head, nested ones included: a group at 3 closed at size 6
  // holds 6 - 3 - 1 = 2, and next(3) is then 6.
  tokens_[group].index = size() - group - 1;
}

TokenStream& TokenStream::copy(uint32_t index) {
  OutToken token;
  token.kind = OutKind::kCopy;
  token.index = index;
  token.span = Span::of_token(index);
  tokens_.push_back(token);
  return *this;
}

// An input tree becomes a single copy entry whatever its size. A group made in the core is
// rebuilt, and each tree inside it goes through the same choice again.
TokenStream& TokenStream::append(const TokenBuffer& buffer, uint32_t index) {
  const Token& token = buffer[index];
  if (token.from_input) return copy(index);
  switch (token.kind) {
    case TokenKind::kIdent:
      return ident(token.text, token.span);
    case TokenKind::kLiteral:
      return literal(token.text, token.span);
    // Pushed by hand to keep the token's own spacing: punct() with one character would make it
    // alone and split a joint pair such as `::`.
    case TokenKind::kPunct: {
      OutToken out;
      out.kind = OutKind::kPunct;
      out.punct = token.punct;
      out.spacing = token.spacing;
      out.span = token.span;
      tokens_.push_back(out);
      return *this;
    }
    case TokenKind::kGroup: {
      uint32_t group = open_group(token.delimiter, token.span);
      append(buffer, buffer.inner(index));
      close_group(group);
      return *this;
    }
  }
  return *this;
}

TokenStream& TokenStream::append(const TokenBuffer& buffer, TokenRange range) {
  // Steps by `end`, because append() has already handled everything inside a group.
  for (uint32_t i = range.begin; i < range.end; i = buffer[i].end) {
    append(buffer, i);
  }
  return *this;
}

// Only text offsets need moving, by the size of this pool before the append: with 10 bytes held,
// an offset of 3 becomes 13. Group counts are relative and copy indices refer to the input buffer,
// so both stay as they are.
TokenStream& TokenStream::append(const TokenStream& other) {
  uint32_t base = static_cast<uint32_t>(pool_.size());
  pool_.append(other.pool_.begin(), other.pool_.end());
  size_t first = tokens_.size();
  tokens_.append(other.tokens_.begin(), other.tokens_.end());
  for (size_t i = first; i < tokens_.size(); ++i) {
    if (tokens_[i].text_size != 0) tokens_[i].text_offset += base;
  }
  return *this;
}

TokenStream& TokenStream::append_leaf(const TokenStream& other, uint32_t i) {
  OutToken token = other[i];
  // The offset refers to the other stream's pool, so the text is copied over and the entry pointed
  // at its new place.
  if (token.text_size != 0) token.text_offset = push_text(other.text(token));
  tokens_.push_back(token);
  return *this;
}

Span TokenStream::first_span() const {
  if (tokens_.empty()) return Span::call_site();
  return tokens_[0].span;
}

Span TokenStream::last_span() const {
  if (tokens_.empty()) return Span::call_site();
  uint32_t last = 0;
  // Follows next() to stay at the top level; a trailing group gives its own span.
  for (uint32_t i = 0; i < size(); i = next(i)) last = i;
  return tokens_[last].span;
}

namespace {

// What a template character means to the builder. Inside text only
// delimiters, strings and splices matter; words matter for `%name` alone.
enum class TemplateChar : uint8_t {
  kText,
  kSpace,
  kOpen,
  kClose,
  kQuote,
  kSplice,  // `$N`
  kMixed,   // `%name`
};

struct TemplateChars {
  TemplateChar of[256];
  // Value-initialization sets all 256 entries to zero, which is kText, so only the special
  // characters are listed and kText must stay the first enumerator.
  constexpr TemplateChars() : of() {
    of[static_cast<unsigned char>(' ')] = TemplateChar::kSpace;
    of[static_cast<unsigned char>('\n')] = TemplateChar::kSpace;
    of[static_cast<unsigned char>('(')] = TemplateChar::kOpen;
    of[static_cast<unsigned char>('[')] = TemplateChar::kOpen;
    of[static_cast<unsigned char>('{')] = TemplateChar::kOpen;
    of[static_cast<unsigned char>(')')] = TemplateChar::kClose;
    of[static_cast<unsigned char>(']')] = TemplateChar::kClose;
    of[static_cast<unsigned char>('}')] = TemplateChar::kClose;
    of[static_cast<unsigned char>('"')] = TemplateChar::kQuote;
    of[static_cast<unsigned char>('$')] = TemplateChar::kSplice;
    of[static_cast<unsigned char>('%')] = TemplateChar::kMixed;
  }
};
constexpr TemplateChars kTemplateChars;

// The cast keeps a negative char from indexing before the table.
inline TemplateChar template_char(char c) {
  return kTemplateChars.of[static_cast<unsigned char>(c)];
}

inline bool is_ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

// Past the string literal that opens at `i`.
inline size_t template_string_end(StringView tmpl, size_t i) {
  // A backslash skips the character after it, so an escaped quote does not end the string: in
  // `"a\"b"` the scan visits 1, 2, 4 and 5 and returns 6.
  size_t end = i + 1;
  while (end < tmpl.size() && tmpl[end] != '"') {
    end += tmpl[end] == '\\' ? 2 : 1;
  }
  // A trailing backslash can carry `end` past the template, so an unterminated string is cut at
  // the template's size.
  return end < tmpl.size() ? end + 1 : tmpl.size();
}

// Past the `%name` at `i`.
inline size_t template_mixed_end(StringView tmpl, size_t i) {
  // Starts past the `%`; a `%` with no name after it gives an empty name, and the result is still
  // past `i`, so the caller moves on.
  size_t end = i + 1;
  while (end < tmpl.size() && is_ident_char(tmpl[end])) ++end;
  return end;
}

// The groups of a template, numbered by their opening delimiters in order,
// that hold a splice (`$N` or `%name`) at any depth: those become groups of
// their own, every other one stays text. Templates are short; a group past
// the 128th is taken to hold one.
struct TemplateGroups {
  // One bit per group number, 128 in all.
  uint64_t spliced[2] = {0, 0};

  // `open` is the stack of groups around the current position, and a splice marks every one of
  // them. In `( [ $0 ] { } )` groups 0 and 1 are marked and group 2 is not.
  explicit TemplateGroups(StringView tmpl) {
    uint32_t open[64];
    int depth = 0;
    uint32_t number = 0;
    size_t i = 0;
    while (i < tmpl.size()) {
      switch (template_char(tmpl[i])) {
        // Moving on by one character is enough here, since the digit or name that follows is plain
        // text to this scan.
        case TemplateChar::kSplice:
        case TemplateChar::kMixed:
          for (int d = 0; d < depth; ++d) mark(open[d]);
          break;
        case TemplateChar::kOpen:
          if (depth < 64) open[depth++] = number;
          ++number;
          break;
        case TemplateChar::kClose:
          if (depth > 0) --depth;
          break;
        case TemplateChar::kQuote:
          // Skips the whole string, so a `$` or a bracket inside it neither marks nor counts.
          i = template_string_end(tmpl, i);
          continue;
        case TemplateChar::kText:
        case TemplateChar::kSpace:
          break;
      }
      ++i;
    }
  }
  void mark(uint32_t number) {
    // Group 70 is bit 6 of the second word.
    if (number < 128) spliced[number / 64] |= uint64_t{1} << (number % 64);
  }
  [[nodiscard]] bool holds_splice(uint32_t number) const {
    return number >= 128 || (spliced[number / 64] >> (number % 64) & 1) != 0;
  }
};

// Past the closing delimiter of the group that opens at `i`; `*number`
// counts the groups it holds, itself included.
size_t template_group_end(StringView tmpl, size_t i, uint32_t* number) {
  // Expects an opening delimiter at `i`, which takes the depth to 1; the scan ends where it
  // returns to 0. Adding nested groups to `*number` keeps the caller's numbering in step with
  // TemplateGroups. An unclosed group runs to the template's end.
  int depth = 0;
  while (i < tmpl.size()) {
    switch (template_char(tmpl[i])) {
      case TemplateChar::kOpen:
        ++depth;
        ++*number;
        break;
      case TemplateChar::kClose:
        if (--depth == 0) return i + 1;
        break;
      case TemplateChar::kQuote:
        i = template_string_end(tmpl, i);
        continue;
      default:
        break;
    }
    ++i;
  }
  return i;
}

}  // namespace

// Two passes: TemplateGroups first finds which groups hold a splice, then this scan cuts the
// template into pieces. `f ( $0 , g ( ) )` becomes text `f`, an open, splice 0, text `, g ( )` and
// a close: the outer group holds the splice, while the inner one stays inside the text.
Template::Template(StringView tmpl) : tmpl_(tmpl) {
  const TemplateGroups groups(tmpl);
  int depth = 0;
  uint32_t number = 0;
  // The text not yet recorded: from its first character to the end of its
  // last word so far (nothing when text_end is 0).
  size_t text_begin = 0;
  size_t text_end = 0;
  auto piece = [this](PieceKind kind, size_t begin, size_t size,
                      Delimiter delimiter = Delimiter::kNone) {
    pieces_.push_back(Piece{kind, delimiter, static_cast<uint32_t>(begin),
                            static_cast<uint32_t>(size)});
  };
  // Must run before any piece that is not text, or the pending text would be recorded after it.
  auto flush = [&] {
    if (text_end > text_begin) {
      piece(PieceKind::kText, text_begin, text_end - text_begin);
    }
    text_begin = text_end = 0;
  };
  // Spaces never extend the text, so those between two words are kept and those at its edges are
  // dropped.
  auto extend = [&](size_t begin, size_t end) {
    if (text_end == 0) text_begin = begin;
    text_end = end;
  };
  size_t i = 0;
  while (i < tmpl.size()) {
    const char c = tmpl[i];
    switch (template_char(c)) {
      case TemplateChar::kSpace:
        ++i;
        break;
      case TemplateChar::kText:
        extend(i, i + 1);
        ++i;
        break;
      case TemplateChar::kQuote: {
        size_t end = template_string_end(tmpl, i);
        extend(i, end);
        i = end;
        break;
      }
      case TemplateChar::kSplice:
        flush();
        // A `$` at the very end records 10, one above the highest valid `$9`.
        piece(PieceKind::kSplice,
              i + 1 < tmpl.size() ? static_cast<size_t>(tmpl[i + 1] - '0')
                                  : size_t{10},
              0);
        i += 2;
        break;
      case TemplateChar::kMixed: {
        flush();
        size_t end = template_mixed_end(tmpl, i);
        piece(PieceKind::kMixed, i + 1, end - i - 1);
        i = end;
        break;
      }
      case TemplateChar::kOpen: {
        // `number` is this group's own number at this point. A group without splices is swallowed
        // whole, and template_group_end advances `number` past it and its nested groups.
        if (!groups.holds_splice(number)) {
          size_t end = template_group_end(tmpl, i, &number);
          extend(i, end);
          i = end;
          break;
        }
        flush();
        ++number;
        TRELMO_DCHECK(depth < 64);
        if (depth < 64) {
          ++depth;
          piece(PieceKind::kOpen, 0, 0,
                c == '('   ? Delimiter::kParenthesis
                : c == '[' ? Delimiter::kBracket
                           : Delimiter::kBrace);
        }
        ++i;
        break;
      }
      case TemplateChar::kClose:
        flush();
        TRELMO_DCHECK(depth > 0);
        if (depth > 0) {
          --depth;
          piece(PieceKind::kClose, 0, 0);
        }
        ++i;
        break;
    }
  }
  flush();
  TRELMO_DCHECK(depth == 0);
  // Closes what the template left open, so that emit() finds a close for each open.
  for (; depth > 0; --depth) piece(PieceKind::kClose, 0, 0);
}

// Replays the pieces in order. `open` needs no bounds check, because the constructor records an
// open only below depth 64 and a close only for a group that is open.
void Template::emit(TokenStream& out,
                    std::initializer_list<const TokenStream*> args) const {
  uint32_t open[64];
  int depth = 0;
  for (const Piece& piece : pieces_) {
    switch (piece.kind) {
      case PieceKind::kText:
        out.source_text(tmpl_.substr(piece.begin, piece.size));
        break;
      case PieceKind::kSplice:
        TRELMO_DCHECK(piece.begin < args.size());
        // Appends a copy of the stream, so one argument may be spliced at several places.
        if (piece.begin < args.size()) out.append(*args.begin()[piece.begin]);
        break;
      case PieceKind::kMixed:
        out.ident(tmpl_.substr(piece.begin, piece.size), Span::mixed_site());
        break;
      case PieceKind::kOpen:
        // Remembers the group's index in `out`, which depends on what `out` held before and on the
        // size of the spliced streams, so it cannot be stored in the piece.
        open[depth++] = out.open_group(piece.delimiter);
        break;
      case PieceKind::kClose:
        out.close_group(open[--depth]);
        break;
    }
  }
}

void quote(TokenStream& out, StringView tmpl,
           std::initializer_list<const TokenStream*> args) {
  // The Template lives for this call only, and emit() copies text into the pool of `out`, so
  // `tmpl` need not outlive the call.
  Template(tmpl).emit(out, args);
}

}  // namespace trelmo
