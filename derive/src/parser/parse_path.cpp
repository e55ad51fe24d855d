// Paths in their four styles, qualified paths, and generic arguments
// (`<T, 'a, 3, {N}, Item = u8, Item: Copy>` and `(A, B) -> C`).
#include "parser/parse_internal.h"

namespace trelmo {

bool Parser::is_path_ident_at(uint32_t index) const {
  const Token* token = at(index);
  if (token == nullptr || token->kind != TokenKind::kIdent) return false;
  if (!is_keyword(token->text)) return true;
  return token->text == "self" || token->text == "Self" ||
         token->text == "super" || token->text == "crate";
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

namespace {

bool path_segment_ident(const Token* token, PathStyle style) {
  if (token == nullptr || token->kind != TokenKind::kIdent) return false;
  if (style == PathStyle::kMeta || !is_keyword(token->text)) return true;
  return token->text == "self" || token->text == "Self" ||
         token->text == "super" || token->text == "crate";
}

}  // namespace

Result<PathInfo> Parser::path(PathStyle style) {
  PathInfo info;
  skip_empty_none();
  bool typed = style == PathStyle::kType || style == PathStyle::kExpr;
  if (typed && !at_none_group() && is_generic_lt_at(eff())) {
    // `<T as Trait>::Item` or `<T>::Item`.
    Nest nest(*this);
    if (!nest.ok()) return too_deep();
    advance();
    TRELMO_TRY(type(true));
    if (eat_ident("as")) {
      TRELMO_TRY(path(PathStyle::kType));
    }
    TRELMO_TRY(expect_op(">", "`>`"));
    TRELMO_TRY(expect_op("::", "`::`"));
    info.qualified = true;
  } else if (at_none_group()) {
    // A `$t:ty` or `$p:path` fragment as the first segment: `$t::Item`.
    Nest nest(*this);
    if (!nest.ok()) return too_deep();
    uint32_t group = c_.pos;
    TRELMO_TRY(in_group(group, [&]() -> Status {
      if (typed) {
        TRELMO_TRY(type(true));
      } else {
        TRELMO_TRY(path(style));
      }
      return expect_end();
    }));
    info.segments = 1;
    TRELMO_TRY(path_tail(style, &info));
    return info;
  } else if (eat_op("::")) {
    info.leading_colon = true;
  }
  if (!path_segment_ident(cur(), style)) return expected("identifier");
  advance();
  info.segments = 1;
  TRELMO_TRY(segment_args(style, &info));
  TRELMO_TRY(path_tail(style, &info));
  return info;
}

Status Parser::path_tail(PathStyle style, PathInfo* info) {
  while (is_op("::") && path_segment_ident(at(eff() + 2), style)) {
    eat_op("::");
    advance();
    ++info->segments;
    TRELMO_TRY(segment_args(style, info));
  }
  return {};
}

Status Parser::segment_args(PathStyle style, PathInfo* info) {
  if (style == PathStyle::kType) {
    if (is_generic_lt_at(eff())) {
      info->has_args = true;
      return generic_args();
    }
    if (is_op("::") && is_generic_lt_at(eff() + 2)) {
      eat_op("::");
      info->has_args = true;
      return generic_args();
    }
    if (is_group(Delimiter::kParenthesis)) {
      // `Fn(A, B) -> C`.
      info->has_args = true;
      info->parenthesized = true;
      TRELMO_TRY(in_group(eff(), [&]() { return type_list(); }));
      if (eat_op("->")) {
        TRELMO_TRY(type(false));
      }
    }
    return {};
  }
  if (style == PathStyle::kExpr && is_op("::") && is_generic_lt_at(eff() + 2)) {
    eat_op("::");
    info->has_args = true;
    return generic_args();
  }
  return {};
}

Status Parser::generic_args() {
  // Nesting is counted by the types inside.
  advance();  // `<`
  while (true) {
    if (is_punct('>')) {
      advance();
      return {};
    }
    TRELMO_TRY(generic_arg());
    if (eat_op(",")) continue;
    if (is_punct('>')) {
      advance();
      return {};
    }
    return expected("`,` or `>`");
  }
}

Status Parser::generic_arg() {
  if (is_lifetime()) {
    eat_lifetime();
    return {};
  }
  if (is_const_arg_start()) return const_arg();
  TRELMO_TRY_ASSIGN(TypeInfo type_info, type(true));
  if (!type_info.is_path || !type_info.path.constraint_name()) return {};
  if (is_eq()) {
    // `Item = u8`, `N = 3`.
    advance();
    if (is_const_arg_start()) return const_arg();
    TRELMO_TRY(type(true));
    return {};
  }
  if (is_colon()) {
    // `Item: Copy`.
    advance();
    return bounds(true, true);
  }
  return {};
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

Status Parser::const_arg() {
  if (at_none_group()) {
    c_.pos = buf()[c_.pos].end;
    return {};
  }
  if (is_negative_literal()) advance();
  advance();
  return {};
}

Status Parser::type_list() {
  while (!at_end()) {
    TRELMO_TRY(type(true));
    if (at_end()) break;
    TRELMO_TRY(expect_op(",", "`,`"));
  }
  return {};
}

}  // namespace trelmo
