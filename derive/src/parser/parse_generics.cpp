// Generic parameter lists, `for<...>` binders and where clauses.
#include "parser/parse_internal.h"
#include "parser/parser.h"

namespace trelmo {

// Reads generic parameter lists and where clauses, recording token ranges and leaving types and
// bounds to the shared productions on the same cursor. generics loops over generic_param, and
// for_binder reuses it with a result it throws away. where_clause and parse_where_predicates both
// loop over where_predicate: the first copies each predicate into its own stream and stops at a
// token that cannot begin another, while the second returns ranges and must reach the end of its
// input.
bool Parser::generics(Generics* out) {
  skip_empty_none();
  uint32_t start = c_.pos;
  out->params_range = TokenRange{start, start};
  if (!is_punct('<')) return true;
  if (!nest()) return false;
  advance();
  // Testing for `>` before each parameter accepts both `<>` and a trailing comma, as in `<T,>`.
  while (!is_punct('>')) {
    GenericParam param;
    if (!generic_param(&param)) return false;
    out->params.push_back(param);
    if (!eat_op(",")) break;
  }
  if (!expect_op(">", "`,` or `>`")) return false;
  --depth_;
  out->params_range = TokenRange{start, c_.pos};
  return true;
}

bool Parser::generic_param(GenericParam* out) {
  skip_empty_none();
  uint32_t start = c_.pos;
  if (!skip_outer_attrs()) return false;
  if (is_lifetime()) {
    // The name covers the quote and the identifier: with the quote at 7 and the identifier at 8
    // the range is 7 to 9, end excluded.
    uint32_t quote = eff();
    out->kind = GenericParamKind::kLifetime;
    uint32_t ident = eat_lifetime();
    out->ident = TokenIndex(ident);
    out->ident_text = buf()[ident].text;
    out->name = TokenRange{quote, ident + 1};
    if (is_colon()) {
      advance();
      lifetime_bounds();
    }
    out->without_default = TokenRange{start, c_.pos};
    out->whole = out->without_default;
    return true;
  }
  bool is_const = is_ident("const");
  if (is_const) advance();
  const Token* token = cur();
  // A keyword after `const` is let through here so that the check below can name it in the
  // message.
  if (token == nullptr || token->kind != TokenKind::kIdent ||
      (is_keyword(token->text) && !is_const)) {
    return expected(is_const ? "identifier"
                             : "lifetime, type or const parameter");
  }
  if (is_keyword(token->text)) {
    return fail(Diag::kExpectedIdentifierFoundKeyword, token->text);
  }
  out->kind = is_const ? GenericParamKind::kConst : GenericParamKind::kType;
  out->ident = TokenIndex(eff());
  out->ident_text = token->text;
  out->name = TokenRange{eff(), eff() + 1};
  advance();
  if (is_const) {
    if (!expect_op(":", "`:`") || !type(true)) return false;
  } else if (is_colon()) {
    advance();
    if (!bounds(true, true)) return false;
  }
  // For `T: Copy = u8` this covers `T: Copy`, while whole also takes in `= u8`. Both start before
  // the parameter's attributes.
  out->without_default = TokenRange{start, c_.pos};
  if (is_eq()) {
    advance();
    if (!(is_const ? const_param_default() : type(true))) return false;
  }
  out->whole = TokenRange{start, c_.pos};
  return true;
}

bool Parser::const_param_default() {
  // A block, a literal (possibly negated) or a path to a constant.
  if (is_const_arg_start()) return const_arg();
  if (is_path_start(PathStyle::kType)) return path(PathStyle::kType);
  return expected("a constant: a block, a literal or a path");
}

// Cannot fail: no bounds at all and a trailing `+` are both accepted.
void Parser::lifetime_bounds() {
  while (is_lifetime()) {
    eat_lifetime();
    if (!is_punct('+')) break;
    advance();
  }
}

bool Parser::for_binder() {
  advance();  // `for`
  // generics succeeds without consuming anything when there is no `<`, so the binder has to insist
  // on it here.
  if (!is_punct('<')) return expected("`<`");
  Generics binder;
  return generics(&binder);
}

bool Parser::can_begin_predicate() const {
  return is_lifetime() || is_ident("for") || can_begin_type();
}

bool Parser::where_clause(Generics* out) {
  out->has_where_clause = true;
  out->where_token = TokenStream();
  // Copies the `where` token itself, so the caller must stand on it and the copy must come before
  // advance.
  out->where_token.append(buf(), eff());
  advance();
  while (can_begin_predicate()) {
    TokenRange predicate;
    if (!where_predicate(&predicate)) return false;
    out->predicates.push_back(TokenStream());
    out->predicates.back().append(buf(), predicate);
    if (!eat_op(",")) break;
  }
  return true;
}

bool Parser::where_predicate(TokenRange* out) {
  skip_empty_none();
  uint32_t start = c_.pos;
  if (is_lifetime()) {
    // `'a: 'b + 'c`.
    eat_lifetime();
    if (!is_colon()) return expected("`:`");
    advance();
    lifetime_bounds();
  } else {
    // `for<'a> &'a T: Trait<'a>`: the binder belongs to the predicate.
    if (is_ident("for") && is_punct_at(eff() + 1, '<') && !for_binder()) {
      return false;
    }
    if (!type(true)) return false;
    if (!is_colon()) return expected("`:`");
    advance();
    if (!bounds(true, true)) return false;
  }
  *out = TokenRange{start, c_.pos};
  return true;
}

Result<Vec<TokenRange>> parse_where_predicates(const TokenBuffer& buffer,
                                               TokenRange range,
                                               Span end_span) {
  Parser parser(Cursor::over(buffer, range, end_span));
  Vec<TokenRange> predicates;
  while (!parser.at_end()) {
    TokenRange predicate;
    if (!parser.where_predicate(&predicate)) return parser.error();
    predicates.push_back(predicate);
    if (parser.at_end()) break;
    if (!parser.eat_op(",")) {
      // No production has failed at this point, so parser.error() would have nothing recorded; the
      // error is built from the cursor instead.
      return expected_at(parser.cursor(), "`,`");
    }
  }
  return predicates;
}

}  // namespace trelmo
