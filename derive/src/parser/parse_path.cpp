// Paths in their four styles, qualified paths, and generic arguments
// (`<T, 'a, 3, {N}, Item = u8, Item: Copy>` and `(A, B) -> C`).
#include "parser/parse_internal.h"

namespace trelmo {

namespace {

// A path segment: an identifier, or a keyword that names a module or type
// (`self`, `Self`, `super`, `crate`); any keyword for attribute paths.
bool path_segment_ident(const Token* token, PathStyle style) {
  if (token == nullptr || token->kind != TokenKind::kIdent) return false;
  return style == PathStyle::kMeta || !is_keyword(token->text) ||
         is_word_in(token->text, "self Self super crate");
}

}  // namespace

bool Parser::is_path_ident_at(uint32_t index) const {
  return path_segment_ident(at(index), PathStyle::kType);
}

bool Parser::is_path_start(PathStyle style) const {
  if (at_none_group()) return true;
  uint32_t i = eff();
  if (style == PathStyle::kMeta) {
    const Token* token = at(i);
    if (token != nullptr && token->kind == TokenKind::kIdent) return true;
    const Token* next = at(i + 2);
    return is_op_at(i, "::") && next != nullptr &&
           next->kind == TokenKind::kIdent;
  }
  if (is_path_ident_at(i)) return true;
  if (is_op_at(i, "::")) return is_path_ident_at(i + 2);
  return (style == PathStyle::kType || style == PathStyle::kExpr) &&
         is_generic_lt_at(i);
}

bool Parser::path(PathStyle style, PathInfo* out) {
  PathInfo ignored;
  PathInfo& info = out != nullptr ? *out : ignored;
  info = PathInfo();
  skip_empty_none();
  bool typed = style == PathStyle::kType || style == PathStyle::kExpr;
  if (typed && !at_none_group() && is_generic_lt_at(eff())) {
    // `<T as Trait>::Item` or `<T>::Item`.
    if (!nest()) return false;
    advance();
    if (!type(true)) return false;
    if (eat_ident("as") && !path(PathStyle::kType)) return false;
    if (!expect_op(">", "`>`") || !expect_op("::", "`::`")) return false;
    --depth_;
    info.qualified = true;
  } else if (at_none_group()) {
    // A `$t:ty` or `$p:path` fragment as the first segment: `$t::Item`.
    if (!nest()) return false;
    Cursor outer = enter(c_.pos);
    if (!(typed ? type(true) : path(style)) || !expect_end()) return false;
    c_ = outer;
    info.segments = 1;
    if (!path_tail(style, &info)) return false;
    --depth_;
    return true;
  } else if (eat_op("::")) {
    info.leading_colon = true;
  }
  if (!path_segment_ident(cur(), style)) return expected("identifier");
  advance();
  info.segments = 1;
  return segment_args(style, &info) && path_tail(style, &info);
}

bool Parser::path_tail(PathStyle style, PathInfo* info) {
  while (is_op("::") && path_segment_ident(at(eff() + 2), style)) {
    eat_op("::");
    advance();
    ++info->segments;
    if (!segment_args(style, info)) return false;
  }
  return true;
}

bool Parser::segment_args(PathStyle style, PathInfo* info) {
  if (style == PathStyle::kType && is_group(Delimiter::kParenthesis)) {
    // `Fn(A, B) -> C`.
    info->has_args = true;
    info->parenthesized = true;
    Cursor outer = enter(eff());
    if (!comma_list(&Parser::list_type)) return false;
    c_ = outer;
    return !eat_op("->") || type(false);
  }
  if (style == PathStyle::kType && is_generic_lt_at(eff())) {
    info->has_args = true;
    return generic_args();
  }
  if ((style == PathStyle::kType || style == PathStyle::kExpr) && is_op("::") &&
      is_generic_lt_at(eff() + 2)) {
    eat_op("::");
    info->has_args = true;
    return generic_args();
  }
  return true;
}

bool Parser::generic_args() {
  // Nesting is counted by the types inside.
  advance();  // `<`
  while (true) {
    if (is_punct('>')) break;
    if (!generic_arg()) return false;
    if (eat_op(",")) continue;
    if (is_punct('>')) break;
    return expected("`,` or `>`");
  }
  advance();
  return true;
}

bool Parser::generic_arg() {
  if (is_lifetime()) {
    eat_lifetime();
    return true;
  }
  if (is_const_arg_start()) return const_arg();
  TypeInfo type_info;
  if (!type(true, &type_info)) return false;
  if (!type_info.is_path || !type_info.path.constraint_name()) return true;
  if (is_eq()) {
    // `Item = u8`, `N = 3`.
    advance();
    if (is_const_arg_start()) return const_arg();
    return type(true);
  }
  if (is_colon()) {
    // `Item: Copy`.
    advance();
    return bounds(true, true);
  }
  return true;
}

bool Parser::is_const_arg_start() const {
  if (at_none_group()) {
    // An invisible group holding a literal or a negated one (`$n:literal`,
    // `$e:expr`) is a const argument; one holding a path reads as a type.
    const Token& first = buf()[c_.pos + 1];
    return first.kind == TokenKind::kLiteral ||
           (first.kind == TokenKind::kPunct && first.punct == '-') ||
           (first.kind == TokenKind::kGroup &&
            first.delimiter == Delimiter::kBrace);
  }
  return is_literal() || is_negative_literal() || is_group(Delimiter::kBrace) ||
         is_ident("true") || is_ident("false");
}

bool Parser::const_arg() {
  if (at_none_group()) {
    c_.pos = buf()[c_.pos].end;
    return true;
  }
  if (is_negative_literal()) advance();
  advance();
  return true;
}

bool Parser::list_type() { return type(true); }

bool Parser::comma_list(bool (Parser::*read)()) {
  while (!at_end()) {
    if (!(this->*read)()) return false;
    if (at_end()) break;
    if (!expect_op(",", "`,`")) return false;
  }
  return true;
}

bool Parser::paren_list(bool (Parser::*read)(), bool* single) {
  Cursor outer = enter(eff());
  *single = false;
  if (!at_end()) {
    if (!(this->*read)()) return false;
    *single = at_end();
    if (!*single && (!expect_op(",", "`,`") || !comma_list(read))) {
      return false;
    }
  }
  c_ = outer;
  return true;
}

}  // namespace trelmo
