// The output token stream and the template builder.
#include "tokens/token_stream.h"

#include <cstring>

#include "base/check.h"

namespace trelmo {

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
    token.spacing = i + 1 < chars.size() ? Spacing::kJoint : Spacing::kAlone;
    token.span = span;
    tokens_.push_back(token);
  }
  return *this;
}

TokenStream& TokenStream::literal(StringView text, Span span) {
  return push_text_leaf(OutKind::kLiteral, text, span);
}

TokenStream& TokenStream::string_literal(StringView value, Span span) {
  Text text;
  text.append('"');
  static constexpr char kHex[] = "0123456789abcdef";
  for (char c : value) {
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

uint32_t TokenStream::open_group(Delimiter delimiter, Span span) {
  OutToken token;
  token.kind = OutKind::kGroup;
  token.delimiter = delimiter;
  token.span = span;
  tokens_.push_back(token);
  return size() - 1;
}

void TokenStream::close_group(uint32_t group) {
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

TokenStream& TokenStream::append(const TokenBuffer& buffer, uint32_t index) {
  const Token& token = buffer[index];
  if (token.from_input) return copy(index);
  switch (token.kind) {
    case TokenKind::kIdent:
      return ident(token.text, token.span);
    case TokenKind::kLiteral:
      return literal(token.text, token.span);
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
  for (uint32_t i = range.begin; i < range.end; i = buffer[i].end) {
    append(buffer, i);
  }
  return *this;
}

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
  for (uint32_t i = 0; i < size(); i = next(i)) last = i;
  return tokens_[last].span;
}

namespace {

bool is_ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

bool is_delimiter(char c) {
  return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
}

}  // namespace

void quote(TokenStream& out, StringView tmpl,
           std::initializer_list<const TokenStream*> args) {
  uint32_t open[64];
  int depth = 0;
  size_t i = 0;
  while (i < tmpl.size()) {
    char c = tmpl[i];
    if (c == ' ' || c == '\n') {
      ++i;
      continue;
    }
    if (c == '"') {
      size_t close = i + 1;
      while (close < tmpl.size() && tmpl[close] != '"') {
        close += tmpl[close] == '\\' ? 2 : 1;
      }
      out.literal(tmpl.substr(i, close + 1 - i));
      i = close + 1;
      continue;
    }
    if (c == '$' && i + 1 < tmpl.size()) {
      size_t slot = static_cast<size_t>(tmpl[i + 1] - '0');
      TRELMO_DCHECK(slot < args.size());
      if (slot < args.size()) out.append(*args.begin()[slot]);
      i += 2;
      continue;
    }
    if (c == '\'') {
      out.punct_joint('\'');
      ++i;
      continue;
    }
    if (c == '%') {
      size_t end = i + 1;
      while (end < tmpl.size() && is_ident_char(tmpl[end])) ++end;
      out.ident(tmpl.substr(i + 1, end - i - 1), Span::mixed_site());
      i = end;
      continue;
    }
    if (is_delimiter(c)) {
      if (c == '(' || c == '[' || c == '{') {
        Delimiter d = c == '('   ? Delimiter::kParenthesis
                      : c == '[' ? Delimiter::kBracket
                                 : Delimiter::kBrace;
        TRELMO_DCHECK(depth < 64);
        if (depth < 64) open[depth++] = out.open_group(d);
      } else {
        TRELMO_DCHECK(depth > 0);
        if (depth > 0) out.close_group(open[--depth]);
      }
      ++i;
      continue;
    }
    size_t end = i;
    if (is_ident_char(c)) {
      while (end < tmpl.size() && is_ident_char(tmpl[end])) ++end;
      StringView word = tmpl.substr(i, end - i);
      if (c >= '0' && c <= '9') {
        out.literal(word);
      } else {
        out.ident(word);
      }
    } else {
      while (end < tmpl.size() && tmpl[end] != ' ' && tmpl[end] != '\n' &&
             !is_ident_char(tmpl[end]) && !is_delimiter(tmpl[end]) &&
             tmpl[end] != '"' && tmpl[end] != '$' && tmpl[end] != '\'' &&
             tmpl[end] != '%') {
        ++end;
      }
      out.punct(tmpl.substr(i, end - i));
    }
    i = end;
  }
  TRELMO_DCHECK(depth == 0);
  while (depth > 0) out.close_group(open[--depth]);
}

}  // namespace trelmo
