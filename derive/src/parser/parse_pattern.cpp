// Patterns, as expressions hold them: `let` conditions, `for` loops and
// closure parameters. Only their extent matters.
#include "parser/parse_internal.h"

namespace trelmo {

Status Parser::pattern_top() {
  // `A | B`, with an optional leading `|`.
  if (is_punct('|') && !is_op("||")) advance();
  TRELMO_TRY(pattern_no_alt());
  while (is_punct('|') && !is_op("||")) {
    advance();
    TRELMO_TRY(pattern_no_alt());
  }
  return {};
}

Status Parser::pattern_no_alt() {
  Nest nest(*this);
  if (!nest.ok()) return too_deep();
  skip_empty_none();
  if (eat_op("..=") || eat_op("...")) {
    // `..=X`.
    return pattern_range_end();
  }
  if (at_none_group()) {
    // A `$p:pat` fragment.
    c_.pos = buf()[c_.pos].end;
    return pattern_range_tail();
  }
  if (is_ident("_")) {
    advance();
    return {};
  }
  if (is_op("..")) {
    // The rest pattern `..`, or `..X`.
    eat_op("..");
    if (is_literal() || is_negative_literal() ||
        is_path_start(PathStyle::kExpr)) {
      return pattern_range_end();
    }
    return {};
  }
  if (is_literal() || is_negative_literal()) {
    if (is_negative_literal()) advance();
    advance();
    return pattern_range_tail();
  }
  if (is_punct('&')) {
    advance();
    eat_ident("mut");
    return pattern_no_alt();
  }
  if (is_group(Delimiter::kParenthesis) || is_group(Delimiter::kBracket)) {
    return in_group(eff(), [&]() { return pattern_list(); });
  }
  if (is_ident("box")) {
    advance();
    return pattern_no_alt();
  }
  if (is_ident("const") && at(eff() + 1) != nullptr &&
      at(eff() + 1)->kind == TokenKind::kGroup &&
      at(eff() + 1)->delimiter == Delimiter::kBrace) {
    advance();
    advance();
    return {};
  }
  if (is_ident("true") || is_ident("false")) {
    advance();
    return {};
  }
  if (is_ident("ref") || is_ident("mut")) {
    // `ref mut x @ pattern`.
    eat_ident("ref");
    eat_ident("mut");
    TRELMO_TRY(name(nullptr, nullptr));
    if (is_punct('@')) {
      advance();
      return pattern_no_alt();
    }
    return {};
  }
  if (!is_path_start(PathStyle::kExpr)) return expected("pattern");
  TRELMO_TRY_ASSIGN(PathInfo info, path(PathStyle::kExpr));
  if (info.segments == 1 && !info.qualified && !info.leading_colon &&
      !info.has_args && is_punct('@')) {
    // A binding `x @ pattern`.
    advance();
    return pattern_no_alt();
  }
  const Token* after = at(eff() + 1);
  if (is_punct('!') && !info.has_args && after != nullptr &&
      after->kind == TokenKind::kGroup &&
      after->delimiter != Delimiter::kNone) {
    c_.pos = after->end;
    return {};
  }
  if (is_group(Delimiter::kParenthesis)) {
    // A tuple struct pattern `S(a, b)`.
    return in_group(eff(), [&]() { return pattern_list(); });
  }
  if (is_group(Delimiter::kBrace)) {
    // A struct pattern `S { a, .. }`; its fields do not change the extent.
    advance();
    return {};
  }
  return pattern_range_tail();
}

Status Parser::pattern_list() {
  while (!at_end()) {
    TRELMO_TRY(pattern_top());
    if (at_end()) break;
    TRELMO_TRY(expect_op(",", "`,`"));
  }
  return {};
}

Status Parser::pattern_range_tail() {
  if (eat_op("..=") || eat_op("...")) return pattern_range_end();
  if (is_op("..")) {
    eat_op("..");
    if (is_literal() || is_negative_literal() || at_none_group() ||
        is_path_start(PathStyle::kExpr)) {
      return pattern_range_end();
    }
  }
  return {};
}

Status Parser::pattern_range_end() {
  if (at_none_group()) {
    c_.pos = buf()[c_.pos].end;
    return {};
  }
  if (is_literal() || is_negative_literal()) {
    if (is_negative_literal()) advance();
    advance();
    return {};
  }
  if (!is_path_start(PathStyle::kExpr)) return expected("pattern");
  TRELMO_TRY(path(PathStyle::kExpr));
  return {};
}

}  // namespace trelmo
