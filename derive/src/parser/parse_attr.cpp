// Outer attributes `#[...]` in their three forms, attribute paths, and the
// arguments of list-form attributes.
#include "parser/parse_internal.h"
#include "parser/parser.h"

namespace trelmo {

namespace {

// The path's tokens as one word (`repr`, `a::b`), for messages.
Text attr_path_text(const TokenBuffer& buffer, TokenRange path) {
  Text text;
  for (uint32_t i = path.begin; i < path.end; i = buffer[i].end) {
    const Token& token = buffer[i];
    if (token.kind == TokenKind::kPunct) {
      text.append(token.punct);
    } else {
      text.append(token.text);
    }
  }
  return text;
}

}  // namespace

// On failure `out` keeps the attributes read before the bad one.
bool Parser::outer_attrs(Vec<Attribute>* out) {
  while (is_punct('#')) {
    Attribute attr;
    if (!attribute(&attr)) return false;
    out->push_back(attr);
  }
  return true;
}

// Each attribute is parsed in full and dropped, so a malformed one still fails here.
bool Parser::skip_outer_attrs() {
  Attribute ignored;
  while (is_punct('#')) {
    if (!attribute(&ignored)) return false;
  }
  return true;
}

// On success the cursor is after the closing bracket and the depth is back to its old value. After
// a failure the cursor may be inside the brackets and `depth_` stays raised, so callers must stop
// parsing.
bool Parser::attribute(Attribute* out) {
  // Attribute values are expressions that may carry attributes.
  if (!nest()) return false;
  Attribute& attr = *out;
  // skip_outer_attrs passes the same object each time; without the reset, fields of the previous
  // attribute such as `single_ident` would remain.
  attr = Attribute();
  attr.pound = TokenIndex(eff());
  if (!eat_op("#")) return expected("`#`");
  if (is_punct('!')) {
    fail(Diag::kInnerAttribute);
    // fail() has recorded the `!` under the cursor; the span is moved back to the `#` where the
    // attribute starts.
    failure_.at_end = false;
    failure_.span = buf()[attr.pound].span;
    return false;
  }
  if (!is_group(Delimiter::kBracket)) return expected("`[`");
  attr.bracket = TokenIndex(eff());
  Cursor outer = enter(attr.bracket);
  const TokenBuffer& buffer = buf();
  // `#[$m]` with a `meta` fragment: the attribute is inside the
  // invisible group that fills the brackets.
  while (at_none_group() && buffer[c_.pos].end == c_.end) {
    c_ = Cursor::inside(buffer, c_.pos);
  }
  if (!meta_path(&attr.path)) return false;
  // One identifier, possibly seen through invisible groups.
  uint32_t i = attr.path.begin;
  const Token* token = &buffer[i];
  // `token->end > i + 1` rules out an empty group before `token[1]` is read; equal ends then mean
  // that the group holds a single tree.
  while (token->kind == TokenKind::kGroup &&
         token->delimiter == Delimiter::kNone && token->end > i + 1 &&
         token[1].end == token->end) {
    ++i;
    ++token;
  }
  // In `a::b` the first identifier ends before the path does, so `single_ident` stays unset.
  if (token->kind == TokenKind::kIdent && token->end == attr.path.end) {
    attr.single_ident = token->text;
  }
  const Token* args = cur();
  if (args != nullptr && args->kind == TokenKind::kGroup &&
      args->delimiter != Delimiter::kNone) {
    attr.style = AttrStyle::kList;
    attr.args_group = TokenIndex(eff());
    advance();
  } else if (is_eq()) {
    attr.style = AttrStyle::kNameValue;
    attr.eq = TokenIndex(eff());
    advance();
    // Taken after the `=` has been passed, so the value's range holds only the expression.
    uint32_t start = c_.pos;
    if (!expr(false)) return false;
    attr.value = TokenRange{start, c_.pos};
  }
  // Rejects anything left after one of the three forms, as in `#[a b]`.
  if (!expect_end()) return false;
  c_ = outer;
  --depth_;
  return true;
}

bool Parser::meta_path(TokenRange* out) {
  // Done before `start` is saved, so that the range does not begin with an empty invisible group.
  skip_empty_none();
  uint32_t start = c_.pos;
  eat_op("::");
  if (!is_ident()) return expected("identifier");
  advance();
  // The `::` is consumed only together with an identifier after it. Otherwise the path ends before
  // the operator, which stays unread for the caller.
  while (is_op("::")) {
    const Token* next = at(eff() + 2);
    if (next == nullptr || next->kind != TokenKind::kIdent) break;
    c_.pos = eff() + 2;
    advance();
  }
  *out = TokenRange{start, c_.pos};
  return true;
}

// Works on a parser of its own and writes the position back only on success, so a failure leaves
// `cursor` in place.
Result<TokenRange> parse_meta_path_at(Cursor& cursor) {
  Parser parser(cursor);
  TokenRange path;
  if (!parser.meta_path(&path)) return parser.error();
  cursor.pos = parser.pos();
  return path;
}

// Only the list form has arguments. The error for a bare path spans that path, the one for a
// name-value attribute points at its `=`.
Result<Cursor> attribute_arguments(const TokenBuffer& buffer,
                                   const Attribute& attr) {
  switch (attr.style) {
    case AttrStyle::kList:
      return Cursor::inside(buffer, attr.args_group);
    case AttrStyle::kPath:
      return Error(diagnostic_message(Diag::kAttributeNeedsArguments,
                                      attr_path_text(buffer, attr.path).view()),
                   buffer.first_span(attr.path), buffer.last_span(attr.path));
    case AttrStyle::kNameValue:
      break;
  }
  return Error::at(diagnostic_message(Diag::kAttributeNeedsParentheses,
                                      attr_path_text(buffer, attr.path).view()),
                   buffer[attr.eq].span);
}

}  // namespace trelmo
