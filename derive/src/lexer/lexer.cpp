// The lexer's driver: trivia, doc comments, identifiers, lifetimes,
// punctuation and delimiters, producing the token trees a derive receives.
#include "lexer/lexer.h"

#include <utility>

#include "lexer/lexer_chars.h"
#include "lexer/lexer_literals.h"
#include "parser/parser.h"

namespace trelmo {

namespace {

using lex::CharCursor;
using lex::QuoteKind;

// One source text lexed into one buffer. Groups are kept on an explicit
// stack, so that nesting depth costs memory, never native stack.
class Lexer {
 public:
  Lexer(StringView source, TokenBuffer* out, SourceMap* map, Span span,
        LexError* error)
      : source_(source),
        cursor_(source, 0),
        out_(out),
        map_(map),
        span_(span),
        error_(error) {}

  bool run() {
    // Offsets are 32 bits wide, and one past the end must fit as well.
    if (source_.size() >= 0xFFFFFFFFU) return fail("source too large", 0);
    size_t bad = find_invalid_utf8(source_);
    if (bad != StringView::npos) return fail("invalid UTF-8", bad);
    // The compiler drops a byte order mark before lexing.
    if (source_.substr(0, 3) == "\xEF\xBB\xBF") {
      cursor_ = CharCursor(source_, 3);
    }
    while (!cursor_.at_end()) {
      if (!next()) return false;
    }
    if (!open_.empty()) {
      return fail("this file contains an unclosed delimiter",
                  open_.back().offset);
    }
    return true;
  }

 private:
  struct OpenGroup {
    uint32_t group;
    char closer;
    size_t offset;
  };

  bool fail(Text message, size_t offset) {
    error_->message = std::move(message);
    error_->offset = static_cast<uint32_t>(offset);
    return false;
  }
  bool fail(StringView message, size_t offset) {
    return fail(Text(message), offset);
  }

  // Lexes the token (or skips the trivia) at the cursor.
  bool next() {
    size_t start = cursor_.pos();
    uint32_t c = cursor_.peek();
    uint32_t c1 = cursor_.peek(1);
    if (lex::is_rust_whitespace(c)) {
      cursor_.bump();
      return true;
    }
    if (c == '/' && c1 == '/') return line_comment(start);
    if (c == '/' && c1 == '*') return block_comment(start);
    if (c == 'r') {
      if (c1 == '#' && lex::is_ident_start(cursor_.peek(2))) {
        return raw_ident(start);
      }
      if (c1 == '#' || c1 == '"') {
        return literal(start,
                       lex::lex_raw_string(cursor_, QuoteKind::kStr, error_));
      }
    }
    if (c == 'b' || c == 'c') {
      if (c == 'b' && c1 == '\'') {
        return literal(start,
                       lex::lex_quoted(cursor_, QuoteKind::kByte, error_));
      }
      QuoteKind kind = c == 'b' ? QuoteKind::kByteStr : QuoteKind::kCStr;
      if (c1 == '"') {
        return literal(start, lex::lex_quoted(cursor_, kind, error_));
      }
      uint32_t c2 = cursor_.peek(2);
      if (c1 == 'r' && (c2 == '"' || c2 == '#')) {
        return literal(start, lex::lex_raw_string(cursor_, kind, error_));
      }
    }
    if (lex::is_ident_start(c)) return ident(start);
    if (lex::is_ascii_digit(c)) {
      return literal(start, lex::lex_number(cursor_, error_));
    }
    if (c == '\'') return lifetime_or_char(start);
    if (c == '"') {
      return literal(start, lex::lex_quoted(cursor_, QuoteKind::kStr, error_));
    }
    switch (c) {
      case '(':
        return open(Delimiter::kParenthesis, ')', start);
      case '[':
        return open(Delimiter::kBracket, ']', start);
      case '{':
        return open(Delimiter::kBrace, '}', start);
      case ')':
      case ']':
      case '}':
        return close(static_cast<char>(c), start);
      default:
        break;
    }
    if (lex::is_punct_char(c)) return punct(start);
    // A stray backslash is shown as itself, other characters as escaped
    // when they would not be visible.
    Text shown;
    if (c == '\\') {
      shown.append('\\');
    } else {
      lex::append_escape_debug(shown, c);
    }
    return fail(format("unknown start of token: {}", shown.view()), start);
  }

  bool room(size_t offset, uint32_t count) {
    if (out_->size() + uint64_t{count} > Span::kMaxTokens) {
      return fail("too many tokens", offset);
    }
    return true;
  }

  void map_token(size_t offset) {
    if (map_ == nullptr) return;
    map_->start.push_back(static_cast<uint32_t>(offset));
    map_->close.push_back(static_cast<uint32_t>(offset));
  }

  void push(TokenKind kind, StringView text, char punct, Spacing spacing,
            size_t offset) {
    Token token;
    token.kind = kind;
    token.text = text;
    token.punct = punct;
    token.spacing = spacing;
    token.span = span_;
    out_->push_leaf(token);
    map_token(offset);
  }

  bool literal(size_t start, bool scanned) {
    if (!scanned || !room(start, 1)) return false;
    push(TokenKind::kLiteral, source_.substr(start, cursor_.pos() - start), 0,
         Spacing::kAlone, start);
    return true;
  }

  bool ident(size_t start) {
    cursor_.bump();
    cursor_.eat_while(lex::is_ident_continue);
    StringView text = source_.substr(start, cursor_.pos() - start);
    uint32_t c = cursor_.peek();
    // The 2021 edition reserves every identifier directly followed by a
    // quote or `#` as a literal prefix.
    if (c == '#' || c == '"' || c == '\'') {
      return fail(format("prefix `{}` is unknown", text), start);
    }
    if (!room(start, 1)) return false;
    push(TokenKind::kIdent, text, 0, Spacing::kAlone, start);
    return true;
  }

  bool raw_ident(size_t start) {
    cursor_.bump();  // r
    cursor_.bump();  // #
    size_t name_start = cursor_.pos();
    cursor_.bump();
    cursor_.eat_while(lex::is_ident_continue);
    StringView name = source_.substr(name_start, cursor_.pos() - name_start);
    if (name == "_" || name == "crate" || name == "self" || name == "super" ||
        name == "Self") {
      return fail(format("`{}` cannot be a raw identifier", name), start);
    }
    if (!room(start, 1)) return false;
    push(TokenKind::kIdent, source_.substr(start, cursor_.pos() - start), 0,
         Spacing::kAlone, start);
    return true;
  }

  // `'a` is a lifetime, `'a'` a char literal. The compiler decides by the
  // character after the next one, then by what follows the identifier.
  bool lifetime_or_char(size_t start) {
    uint32_t c1 = cursor_.peek(1);
    uint32_t c2 = cursor_.peek(2);
    bool can_be_lifetime =
        c2 != '\'' && (lex::is_ident_start(c1) || lex::is_ascii_digit(c1));
    if (!can_be_lifetime) {
      return literal(start, lex::lex_quoted(cursor_, QuoteKind::kChar, error_));
    }
    cursor_.bump();  // the quote
    size_t name_start = cursor_.pos();
    bool raw = c1 == 'r' && c2 == '#' && lex::is_ident_start(cursor_.peek(2));
    if (raw) {
      cursor_.bump();
      cursor_.bump();
    }
    cursor_.bump();
    cursor_.eat_while(lex::is_ident_continue);
    StringView name = source_.substr(name_start, cursor_.pos() - name_start);
    if (!raw && cursor_.peek() == '\'') {
      return fail("character literal may only contain one codepoint", start);
    }
    if (lex::is_ascii_digit(c1)) {
      return fail("lifetimes cannot start with a number", start);
    }
    // The compiler refuses the raw forms of the path keywords and `_` here
    // too; the bridge could not give such an identifier back.
    StringView unraw_name = raw ? name.substr(2) : name;
    if (raw &&
        (unraw_name == "_" || unraw_name == "crate" || unraw_name == "self" ||
         unraw_name == "super" || unraw_name == "Self")) {
      return fail(format("`{}` cannot be a raw lifetime", unraw_name), start);
    }
    if (!raw && cursor_.peek() == '#') {
      return fail(format("prefix `{}` is unknown",
                         source_.substr(start, cursor_.pos() - start)),
                  start);
    }
    if (!room(start, 2)) return false;
    push(TokenKind::kPunct, {}, '\'', Spacing::kJoint, start);
    push(TokenKind::kIdent, name, 0, Spacing::kAlone, name_start);
    return true;
  }

  // Each punctuation character is a token of its own, joint when the next
  // token is punctuation written right after it, as the compiler reports
  // it: a comment, a literal or a lifetime after it leaves it alone.
  bool punct(size_t start) {
    char c = static_cast<char>(cursor_.bump());
    uint32_t n = cursor_.peek();
    bool comment =
        n == '/' && (cursor_.peek(1) == '/' || cursor_.peek(1) == '*');
    Spacing spacing =
        lex::is_punct_char(n) && !comment ? Spacing::kJoint : Spacing::kAlone;
    if (!room(start, 1)) return false;
    push(TokenKind::kPunct, {}, c, spacing, start);
    return true;
  }

  bool open(Delimiter delimiter, char closer, size_t start) {
    if (!room(start, 1)) return false;
    cursor_.bump();
    uint32_t group = out_->open_group(delimiter, span_, false);
    map_token(start);
    open_.push_back(OpenGroup{group, closer, start});
    return true;
  }

  bool close(char closer, size_t start) {
    if (open_.empty()) {
      return fail(
          format("unexpected closing delimiter: `{}`", StringView(&closer, 1)),
          start);
    }
    OpenGroup top = open_.back();
    if (top.closer != closer) {
      return fail(
          format("mismatched closing delimiter: `{}`", StringView(&closer, 1)),
          start);
    }
    cursor_.bump();
    out_->close_group(top.group);
    if (map_ != nullptr) map_->close[top.group] = static_cast<uint32_t>(start);
    open_.pop_back();
    return true;
  }

  bool line_comment(size_t start) {
    cursor_.bump();
    cursor_.bump();
    // `///` and `//!` are doc comments, `////` is not.
    bool inner = cursor_.peek() == '!';
    bool outer = cursor_.peek() == '/' && cursor_.peek(1) != '/';
    while (!cursor_.at_end() && cursor_.peek() != '\n') cursor_.bump();
    if (!inner && !outer) return true;
    size_t end = cursor_.pos();
    // The compiler reads `\r\n` as `\n`, so the line's `\r` is no text.
    if (!cursor_.at_end() && end > start + 3 && source_[end - 1] == '\r') {
      --end;
    }
    return doc_comment(start, source_.substr(start + 3, end - start - 3),
                       inner);
  }

  bool block_comment(size_t start) {
    cursor_.bump();
    cursor_.bump();
    // `/**` and `/*!` are doc comments; `/***` and `/**/` are not.
    uint32_t c1 = cursor_.peek(1);
    bool inner = cursor_.peek() == '!';
    bool outer = cursor_.peek() == '*' && c1 != '*' && c1 != '/';
    uint32_t depth = 1;
    while (depth > 0) {
      if (cursor_.at_end()) {
        return fail(inner || outer ? "unterminated block doc-comment"
                                   : "unterminated block comment",
                    start);
      }
      uint32_t c = cursor_.bump();
      if (c == '/' && cursor_.peek() == '*') {
        cursor_.bump();
        ++depth;
      } else if (c == '*' && cursor_.peek() == '/') {
        cursor_.bump();
        --depth;
      }
    }
    if (!inner && !outer) return true;
    size_t end = cursor_.pos() - 2;
    return doc_comment(start, source_.substr(start + 3, end - start - 3),
                       inner);
  }

  // A doc comment reaches a derive as the attribute `#[doc = "text"]`
  // (`#![doc = ...]` for an inner one), every token at the comment.
  bool doc_comment(size_t start, StringView text, bool inner) {
    Text literal;
    literal.append('"');
    CharCursor chars(text, 0);
    while (!chars.at_end()) {
      size_t at = chars.pos();
      uint32_t c = chars.bump();
      if (c == '\r') {
        if (chars.peek() == '\n') continue;
        return fail("bare CR not allowed in doc-comment", start + 3 + at);
      }
      lex::append_escape_debug(literal, c);
    }
    literal.append('"');
    if (!room(start, inner ? 6 : 5)) return false;
    push(TokenKind::kPunct, {}, '#', Spacing::kAlone, start);
    if (inner) push(TokenKind::kPunct, {}, '!', Spacing::kAlone, start);
    uint32_t group = out_->open_group(Delimiter::kBracket, span_, false);
    map_token(start);
    push(TokenKind::kIdent, "doc", 0, Spacing::kAlone, start);
    push(TokenKind::kPunct, {}, '=', Spacing::kAlone, start);
    push(TokenKind::kLiteral, out_->arena().store(literal.view()), 0,
         Spacing::kAlone, start);
    out_->close_group(group);
    return true;
  }

  StringView source_;
  CharCursor cursor_;
  TokenBuffer* out_;
  SourceMap* map_;
  Span span_;
  LexError* error_;
  Vec<OpenGroup> open_;
};

// Whether a literal's text is a string's: `"..."`, `r"..."`, `r#"..."#`.
bool lexer_is_string_text(StringView text) {
  return !text.empty() &&
         (text[0] == '"' || (text.size() > 1 && text[0] == 'r' &&
                             (text[1] == '"' || text[1] == '#')));
}

// Lexes the values of the string literals in the item's helper attributes
// after the item, as the compiler side does before a derive call: in every
// leading `#[trelmo ...]` and `#[zeroable ...]` attribute, every string
// literal, nested or not.
void lexer_add_attribute_strings(Lexed* out) {
  TokenBuffer& tokens = out->tokens;
  const uint32_t item_end = tokens.size();
  tokens.end_item();
  uint32_t at = 0;
  while (at + 1 < item_end && tokens[at].kind == TokenKind::kPunct &&
         tokens[at].punct == '#' && tokens[at + 1].kind == TokenKind::kGroup &&
         tokens[at + 1].delimiter == Delimiter::kBracket) {
    const uint32_t group = at + 1;
    const uint32_t group_end = tokens[group].end;
    at = group_end;
    const uint32_t path = group + 1;
    if (path >= group_end || tokens[path].kind != TokenKind::kIdent ||
        (tokens[path].text != "trelmo" && tokens[path].text != "zeroable")) {
      continue;
    }
    for (uint32_t i = path + 1; i < group_end; ++i) {
      if (tokens[i].kind != TokenKind::kLiteral ||
          !lexer_is_string_text(tokens[i].text)) {
        continue;
      }
      LexedString string;
      string.literal = i;
      string.tokens = TokenRange{tokens.size(), tokens.size()};
      Result<StringLiteral> value =
          parse_string_literal(tokens[i].text, tokens[i].span);
      // Lexed once to see that it lexes, then into the buffer.
      if (value.ok() &&
          lex_fragment(value.value().value.view(), tokens[i].span).ok()) {
        StringView text = tokens.arena().store(value.value().value.view());
        LexError error;
        Lexer lexer(text, &tokens, nullptr, tokens[i].span, &error);
        string.lexed = lexer.run();
        string.tokens.end = tokens.size();
        for (uint32_t k = string.tokens.begin; k < string.tokens.end; ++k) {
          out->map.start.push_back(out->map.start[i]);
          out->map.close.push_back(out->map.close[i]);
        }
      }
      tokens.add_lexed_string(string);
    }
  }
}

}  // namespace

bool lex_source(StringView source, Lexed* out, LexError* error) {
  // A caller may keep the source in the arena of the buffer it hands in, so
  // the buffer is replaced only when it already holds tokens.
  if (out->tokens.size() != 0) out->tokens = TokenBuffer();
  out->map = SourceMap();
  out->map.source = source;
  Lexer lexer(source, &out->tokens, &out->map, Span::call_site(), error);
  if (!lexer.run()) return false;
  out->tokens.mark_all_as_input();
  lexer_add_attribute_strings(out);
  return true;
}

Result<TokenBuffer> lex_fragment(StringView source, Span span) {
  TokenBuffer tokens;
  StringView text = tokens.arena().store(source);
  LexError error;
  Lexer lexer(text, &tokens, nullptr, span, &error);
  if (!lexer.run()) return Error::at(std::move(error.message), span);
  return Result<TokenBuffer>(std::move(tokens));
}

void line_column(StringView source, uint32_t offset, uint32_t* line,
                 uint32_t* column) {
  size_t end = offset < source.size() ? offset : source.size();
  uint32_t l = 1;
  size_t line_start = 0;
  for (size_t i = 0; i < end; ++i) {
    if (source[i] == '\n') {
      ++l;
      line_start = i + 1;
    }
  }
  uint32_t c = 1;
  for (size_t i = line_start; i < end; ++i) {
    // Every byte but a continuation byte starts a character.
    if ((static_cast<unsigned char>(source[i]) & 0xC0) != 0x80) ++c;
  }
  *line = l;
  *column = c;
}

}  // namespace trelmo
