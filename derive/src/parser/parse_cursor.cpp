// Token-level reading for the parser: lookahead over the flat buffer,
// invisible groups seen through, errors at the cursor.
#include "parser/parse_internal.h"
#include "parser/parser.h"

namespace trelmo {

// Reads tokens from a flat buffer in which each token stores the index just past its tree, so
// skipping a group is a single jump. Lookahead, consumption and failure positions start from an
// effective index that sees through certain invisible groups. A failure is kept as a diagnostic
// and a span, and its text is built only when the error is asked for. The free functions run a
// temporary parser on a cursor and copy the position back after a match.
Error error_at(const Cursor& cursor, Text message) {
  if (cursor.at_end()) {
    return Error::at(
        diagnostic_message(Diag::kUnexpectedEndOfInput, message.view()),
        cursor.end_span);
  }
  return Error::at(std::move(message), cursor.token().span);
}

Error error_at(const Cursor& cursor, Diag diag) {
  return error_at(cursor, diagnostic_message(diag));
}

Error expected_at(const Cursor& cursor, StringView what) {
  return error_at(cursor, diagnostic_message(Diag::kExpected, what));
}

bool is_single_ident(const TokenBuffer& buffer, TokenRange range,
                     StringView text) {
  // The length test comes first, so no token is read for an empty range.
  return range.end == range.begin + 1 &&
         buffer[range.begin].kind == TokenKind::kIdent &&
         buffer[range.begin].text == text;
}

bool peek_punct(const Cursor& cursor, StringView chars) {
  return Parser(cursor).is_op(chars);
}

bool consume_punct(Cursor& cursor, StringView chars) {
  Parser parser(cursor);
  if (!parser.eat_op(chars)) return false;
  cursor.pos = parser.pos();
  return true;
}

// Finds the index to read without moving the cursor. It enters an invisible group only if reading
// what is inside also ends the group. With a group at 4 and its one identifier at 5, both ending
// at 6, it returns 5, and advance() then lands on 6. A group holding several trees, such as `a +
// b`, stays a group.
uint32_t Parser::eff() const {
  uint32_t i = c_.pos;
  while (i < c_.end) {
    const Token& token = buf()[i];
    if (token.kind != TokenKind::kGroup ||
        token.delimiter != Delimiter::kNone) {
      break;
    }
    if (token.end <= i + 1) {
      // Empty: nothing to read.
      i = i + 1;
      continue;
    }
    if (buf()[i + 1].end == token.end) {
      // One tree: reading it whole leaves the cursor after the group.
      i = i + 1;
      continue;
    }
    // A lifetime is two tokens, a quote and an identifier, so a group holding just one ends at `i
    // + 3`. eat_lifetime moves two tokens on, which is again the group's end.
    if (token.end == i + 3 && is_lifetime_at(i + 1)) i = i + 1;
    break;
  }
  return i;
}

// Moves past one whole tree, a group with all its contents included, and does nothing at the end
// of the range.
void Parser::advance() {
  uint32_t i = eff();
  if (i < c_.end) c_.pos = buf()[i].end;
}

// Unlike eff(), this moves the cursor itself, for callers that save `c_.pos` as the start of a
// range.
void Parser::skip_empty_none() {
  while (c_.pos < c_.end) {
    const Token& token = buf()[c_.pos];
    if (token.kind != TokenKind::kGroup ||
        token.delimiter != Delimiter::kNone || token.end > c_.pos + 1) {
      return;
    }
    c_.pos = token.end;
  }
}

// Looks at the raw position, because eff() would already have stepped inside a group that holds
// one tree.
bool Parser::at_none_group() const {
  const Token* token = at(c_.pos);
  return token != nullptr && token->kind == TokenKind::kGroup &&
         token->delimiter == Delimiter::kNone && token->end > c_.pos + 1;
}

bool Parser::is_punct_at(uint32_t index, char c) const {
  const Token* token = at(index);
  return token != nullptr && token->kind == TokenKind::kPunct &&
         token->punct == c;
}

// Each character but the last must be joined to the next, so `: :` is not `::`. The spacing of the
// last one is ignored: `=` also matches the start of `==`, which is why is_eq and is_colon exclude
// the longer operators.
bool Parser::is_op_at(uint32_t index, StringView chars) const {
  if (chars.empty()) return false;
  for (size_t k = 0; k < chars.size(); ++k) {
    uint32_t i = index + static_cast<uint32_t>(k);
    if (!is_punct_at(i, chars[k])) return false;
    if (k + 1 < chars.size() && buf()[i].spacing != Spacing::kJoint) {
      return false;
    }
  }
  return true;
}

bool Parser::is_punct(char c) const { return is_punct_at(eff(), c); }

char Parser::punct_char() const {
  const Token* token = cur();
  return token != nullptr && token->kind == TokenKind::kPunct ? token->punct
                                                              : 0;
}

bool Parser::is_op(const char* chars) const {
  return is_op_at(eff(), StringView(chars));
}

bool Parser::is_op(StringView chars) const { return is_op_at(eff(), chars); }

bool Parser::is_op_at(uint32_t index, const char* chars) const {
  return is_op_at(index, StringView(chars));
}

bool Parser::eat_op(const char* chars) { return eat_op(StringView(chars)); }

bool Parser::eat_op(StringView chars) {
  uint32_t i = eff();
  if (!is_op_at(i, chars)) return false;
  // Each character of an operator is a token of its own, so its length is also the number of
  // tokens to skip.
  c_.pos = i + static_cast<uint32_t>(chars.size());
  return true;
}

bool Parser::is_colon() const { return is_punct(':') && !is_op("::"); }

bool Parser::is_eq() const {
  return is_punct('=') && !is_op("==") && !is_op("=>");
}

bool Parser::is_ident() const {
  const Token* token = cur();
  return token != nullptr && token->kind == TokenKind::kIdent;
}

bool Parser::is_ident(const char* text) const {
  return is_ident_at(eff(), text);
}

bool Parser::is_ident_at(uint32_t index, const char* text) const {
  const Token* token = at(index);
  return token != nullptr && token->kind == TokenKind::kIdent &&
         token->text == StringView(text);
}

bool Parser::is_ident_in(const char* words) const {
  const Token* token = cur();
  return token != nullptr && token->kind == TokenKind::kIdent &&
         is_word_in(token->text, words);
}

// `words` is a list separated by single spaces, and only whole words match: `as` is not found in
// `async`.
bool is_word_in(StringView word, const char* words) {
  StringView rest(words);
  while (!rest.empty()) {
    size_t space = rest.find(' ');
    if (space == StringView::npos) space = rest.size();
    if (rest.substr(0, space) == word) return true;
    rest = rest.substr(space + 1);
  }
  return false;
}

bool Parser::eat_ident(const char* text) {
  if (!is_ident(text)) return false;
  advance();
  return true;
}

bool Parser::is_lifetime_at(uint32_t index) const {
  const Token* quote = at(index);
  if (quote == nullptr || quote->kind != TokenKind::kPunct ||
      quote->punct != '\'') {
    return false;
  }
  const Token* ident = at(index + 1);
  return ident != nullptr && ident->kind == TokenKind::kIdent;
}

bool Parser::is_lifetime() const { return is_lifetime_at(eff()); }

// Call only when is_lifetime() holds, as nothing is checked here. Returns the index of the
// identifier, not of the quote.
uint32_t Parser::eat_lifetime() {
  uint32_t quote = eff();
  c_.pos = quote + 2;
  return quote + 1;
}

bool Parser::is_literal() const {
  const Token* token = cur();
  return token != nullptr && token->kind == TokenKind::kLiteral;
}

bool Parser::is_group(Delimiter delimiter) const {
  const Token* token = cur();
  return token != nullptr && token->kind == TokenKind::kGroup &&
         token->delimiter == delimiter;
}

bool Parser::is_negative_literal() const {
  uint32_t i = eff();
  if (!is_punct_at(i, '-')) return false;
  const Token* next = at(i + 1);
  return next != nullptr && next->kind == TokenKind::kLiteral;
}

// `<<` is let through because its first `<` can open a list that starts with a qualified path, as
// in `Vec<<T as A>::B>`.
bool Parser::is_generic_lt_at(uint32_t index) const {
  if (!is_punct_at(index, '<')) return false;
  if (is_op_at(index, "<=")) return false;
  if (is_op_at(index, "<<=")) return false;
  return true;
}

bool Parser::is_group_at(uint32_t index, Delimiter delimiter) const {
  const Token* token = at(index);
  return token != nullptr && token->kind == TokenKind::kGroup &&
         token->delimiter == delimiter;
}

// Expects the cursor on the `!` and takes it together with the whole group after it. The `!` of `a
// != b` has no group behind it and stays unread.
bool Parser::eat_macro_bang() {
  const Token* after = at(eff() + 1);
  if (!is_punct('!') || after == nullptr || after->kind != TokenKind::kGroup ||
      after->delimiter == Delimiter::kNone) {
    return false;
  }
  c_.pos = after->end;
  return true;
}

bool Parser::fail(Diag diag, StringView arg) {
  // Must run first, because it clears `has_arg`.
  fail(diag);
  failure_.arg = arg;
  failure_.has_arg = true;
  return false;
}

// Returns false so that callers can fail and return in one statement. A later call overwrites the
// failure stored before it. At the end of the range, the token at `i` would lie outside it, so the
// cursor's end span is used.
bool Parser::fail(Diag diag) {
  uint32_t i = eff();
  failure_.diag = diag;
  failure_.has_arg = false;
  failure_.at_end = i >= c_.end;
  failure_.span = failure_.at_end ? c_.end_span : buf()[i].span;
  return false;
}

Error Parser::error() const {
  Text message = failure_.has_arg
                     ? diagnostic_message(failure_.diag, failure_.arg)
                     : diagnostic_message(failure_.diag);
  // At the end of input the recorded message becomes the detail of the end-of-input one.
  if (failure_.at_end) {
    message = diagnostic_message(Diag::kUnexpectedEndOfInput, message.view());
  }
  return Error::at(std::move(message), failure_.span);
}

// The message names the limit for the user; keep the two together.
static_assert(kMaxNestingDepth == 256, "kNestingTooDeep names the limit");
bool Parser::nest() {
  // The 256th level passes and the 257th fails. The count goes up either way, and a caller that
  // finishes its level must lower `depth_` itself, as attribute() does.
  if (++depth_ <= kMaxNestingDepth) return true;
  return fail(Diag::kNestingTooDeep);
}

// Continues inside the group and returns a cursor already placed after it. The caller assigns that
// back to `c_` when done, and has to call expect_end() first if leftover tokens are to be an
// error.
Cursor Parser::enter(uint32_t group) {
  Cursor outer = c_;
  outer.pos = buf()[group].end;
  c_ = Cursor::inside(buf(), group);
  return outer;
}

bool Parser::expected(const char* what) {
  return fail(Diag::kExpected, StringView(what));
}

bool Parser::expect_op(const char* chars, const char* what) {
  return eat_op(chars) || expected(what);
}

bool Parser::expect_end() { return at_end() || fail(Diag::kUnexpectedToken); }

}  // namespace trelmo
