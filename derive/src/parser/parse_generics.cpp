// Generic parameter lists, `for<...>` binders and where clauses.
#include "parser/parse_internal.h"
#include "parser/parser.h"

namespace trelmo {

Status Parser::generics(Generics* out) {
  skip_empty_none();
  uint32_t start = c_.pos;
  out->params_range = TokenRange{start, start};
  if (!is_punct('<')) return {};
  Nest nest(*this);
  if (!nest.ok()) return too_deep();
  advance();
  while (true) {
    if (is_punct('>')) break;
    GenericParam param;
    TRELMO_TRY(generic_param(&param));
    out->params.push_back(param);
    if (!eat_op(",")) break;
  }
  TRELMO_TRY(expect_op(">", "`,` or `>`"));
  out->params_range = TokenRange{start, c_.pos};
  return {};
}

Status Parser::generic_param(GenericParam* out) {
  skip_empty_none();
  uint32_t start = c_.pos;
  TRELMO_TRY(skip_outer_attrs());
  if (is_lifetime()) {
    uint32_t quote = eff();
    out->kind = GenericParamKind::kLifetime;
    uint32_t ident = eat_lifetime();
    out->ident = TokenIndex(ident);
    out->ident_text = buf()[ident].text;
    out->name = TokenRange{quote, ident + 1};
    if (is_colon()) {
      advance();
      TRELMO_TRY(lifetime_bounds());
    }
    out->without_default = TokenRange{start, c_.pos};
    out->whole = out->without_default;
    return {};
  }
  bool is_const = is_ident("const");
  if (is_const) advance();
  const Token* token = cur();
  if (token == nullptr || token->kind != TokenKind::kIdent ||
      (is_keyword(token->text) && !is_const)) {
    return expected(is_const ? "identifier"
                             : "lifetime, type or const parameter");
  }
  if (is_keyword(token->text)) {
    return error(
        diagnostic_message(Diag::kExpectedIdentifierFoundKeyword, token->text));
  }
  out->kind = is_const ? GenericParamKind::kConst : GenericParamKind::kType;
  out->ident = TokenIndex(eff());
  out->ident_text = token->text;
  out->name = TokenRange{eff(), eff() + 1};
  advance();
  if (is_const) {
    TRELMO_TRY(expect_op(":", "`:`"));
    TRELMO_TRY(type(true));
  } else if (is_colon()) {
    advance();
    TRELMO_TRY(bounds(true, true));
  }
  out->without_default = TokenRange{start, c_.pos};
  if (is_eq()) {
    advance();
    if (is_const) {
      TRELMO_TRY(const_param_default());
    } else {
      TRELMO_TRY(type(true));
    }
  }
  out->whole = TokenRange{start, c_.pos};
  return {};
}

Status Parser::const_param_default() {
  // A block, a literal (possibly negated) or a path to a constant.
  if (is_const_arg_start()) return const_arg();
  if (is_path_start(PathStyle::kType)) {
    TRELMO_TRY(path(PathStyle::kType));
    return {};
  }
  return expected("a constant: a block, a literal or a path");
}

Status Parser::lifetime_bounds() {
  while (is_lifetime()) {
    eat_lifetime();
    if (!is_punct('+')) break;
    advance();
  }
  return {};
}

Status Parser::for_binder() {
  advance();  // `for`
  if (!is_punct('<')) return expected("`<`");
  Generics binder;
  return generics(&binder);
}

bool Parser::can_begin_predicate() const {
  return is_lifetime() || is_ident("for") || can_begin_type();
}

Status Parser::where_clause(Generics* out) {
  out->has_where_clause = true;
  out->where_token = TokenStream();
  out->where_token.append(buf(), eff());
  advance();
  while (can_begin_predicate()) {
    TRELMO_TRY_ASSIGN(TokenRange predicate, where_predicate());
    TokenStream tokens;
    tokens.append(buf(), predicate);
    out->predicates.push_back(std::move(tokens));
    if (!eat_op(",")) break;
  }
  return {};
}

Result<TokenRange> Parser::where_predicate() {
  skip_empty_none();
  uint32_t start = c_.pos;
  if (is_lifetime()) {
    // `'a: 'b + 'c`.
    eat_lifetime();
    if (!is_colon()) return expected("`:`");
    advance();
    TRELMO_TRY(lifetime_bounds());
    return TokenRange{start, c_.pos};
  }
  // `for<'a> &'a T: Trait<'a>`: the binder belongs to the predicate.
  if (is_ident("for") && is_punct_at(eff() + 1, '<')) {
    TRELMO_TRY(for_binder());
  }
  TRELMO_TRY(type(true));
  if (!is_colon()) return expected("`:`");
  advance();
  TRELMO_TRY(bounds(true, true));
  return TokenRange{start, c_.pos};
}

Result<Vec<TokenRange>> parse_where_predicates(const TokenBuffer& buffer,
                                               TokenRange range,
                                               Span end_span) {
  Parser parser(Cursor::over(buffer, range, end_span));
  Vec<TokenRange> predicates;
  while (!parser.at_end()) {
    TRELMO_TRY_ASSIGN(TokenRange predicate, parser.where_predicate());
    predicates.push_back(predicate);
    if (parser.at_end()) break;
    if (!parser.eat_op(",")) {
      return expected_at(parser.cursor(), "`,`");
    }
  }
  return predicates;
}

}  // namespace trelmo
