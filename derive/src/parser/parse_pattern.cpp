// Patterns, as expressions hold them: `let` conditions, `for` loops and
// closure parameters. Only their extent matters.
#include "parser/parse_internal.h"

namespace trelmo {

// Moves the cursor over one pattern and keeps nothing of its shape; on success c_ stands just
// after it. pattern_top takes the alternatives, pattern_no_alt counts the nesting, and the inner
// method picks a form from the next token. Parenthesized and bracketed lists come back to
// pattern_top, so the items of `(A | B, c)` may hold alternatives, while prefixes such as `&`
// recurse without them.
bool Parser::pattern_top() {
  // `A | B`, with an optional leading `|`.
  if (is_punct('|') && !is_op("||")) advance();
  if (!pattern_no_alt()) return false;
  // In `A || B` the loop stops after `A` and leaves `||` unread for the caller.
  while (is_punct('|') && !is_op("||")) {
    advance();
    if (!pattern_no_alt()) return false;
  }
  return true;
}

bool Parser::pattern_no_alt() {
  // depth_ comes down again on success alone; a failed parse leaves it raised, so callers pass the
  // failure up instead of trying another form.
  if (!nest() || !pattern_no_alt_inner()) return false;
  --depth_;
  return true;
}

bool Parser::eat_literal_pattern() {
  // This false return reports no error, so callers can go on to other forms.
  if (!is_literal() && !is_negative_literal()) return false;
  if (is_negative_literal()) advance();
  advance();
  return true;
}

bool Parser::pattern_no_alt_inner() {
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
    return true;
  }
  if (is_op("..")) {
    // The rest pattern `..`, or `..X`.
    eat_op("..");
    // `..` alone is complete, as in `[a, ..]`; an end is read when something that can start one
    // follows.
    if (is_literal() || is_negative_literal() ||
        is_path_start(PathStyle::kExpr)) {
      return pattern_range_end();
    }
    return true;
  }
  if (eat_literal_pattern()) return pattern_range_tail();
  if (is_punct('&')) {
    advance();
    eat_ident("mut");
    return pattern_no_alt();
  }
  if (is_group(Delimiter::kParenthesis) || is_group(Delimiter::kBracket)) {
    return pattern_list();
  }
  if (is_ident("box")) {
    advance();
    return pattern_no_alt();
  }
  if (is_ident("const") && is_group_at(eff() + 1, Delimiter::kBrace)) {
    advance();
    advance();
    return true;
  }
  if (is_ident_in("true false")) {
    advance();
    return true;
  }
  if (is_ident_in("ref mut")) {
    // `ref mut x @ pattern`.
    eat_ident("ref");
    eat_ident("mut");
    if (!name(nullptr, nullptr)) return false;
    if (!is_punct('@')) return true;
    advance();
    return pattern_no_alt();
  }
  if (!is_path_start(PathStyle::kExpr)) return expected("pattern");
  PathInfo info;
  if (!path(PathStyle::kExpr, &info)) return false;
  // `x @ 1..=5` is a binding, but after a longer path such as `a::x` the `@` stays unread.
  if (info.segments == 1 && !info.qualified && !info.leading_colon &&
      !info.has_args && is_punct('@')) {
    // A binding `x @ pattern`.
    advance();
    return pattern_no_alt();
  }
  if (!info.has_args && eat_macro_bang()) return true;
  if (is_group(Delimiter::kParenthesis)) {
    // A tuple struct pattern `S(a, b)`.
    return pattern_list();
  }
  if (is_group(Delimiter::kBrace)) {
    // A struct pattern `S { a, .. }`; its fields do not change the extent.
    advance();
    return true;
  }
  // A plain binding `x` ends here too, with no range operator to take.
  return pattern_range_tail();
}

bool Parser::pattern_list() {
  Cursor outer = enter(eff());
  if (!comma_list(&Parser::pattern_top)) return false;
  c_ = outer;
  return true;
}

bool Parser::pattern_range_tail() {
  if (eat_op("..=") || eat_op("...")) return pattern_range_end();
  if (is_op("..")) {
    eat_op("..");
    if (is_literal() || is_negative_literal() || at_none_group() ||
        is_path_start(PathStyle::kExpr)) {
      return pattern_range_end();
    }
  }
  return true;
}

bool Parser::pattern_range_end() {
  if (at_none_group()) {
    c_.pos = buf()[c_.pos].end;
    return true;
  }
  if (eat_literal_pattern()) return true;
  if (!is_path_start(PathStyle::kExpr)) return expected("pattern");
  return path(PathStyle::kExpr);
}

}  // namespace trelmo
