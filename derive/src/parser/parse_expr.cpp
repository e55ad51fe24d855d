// Expressions by precedence climbing over one operator table, as far as a
// discriminant or an attribute value needs them: the extent is always
// right, and literals, negation, parentheses and invisible groups are told
// apart for evaluation.
#include "parser/parse_internal.h"
#include "parser/parser.h"

namespace trelmo {

namespace {

// Reads one expression at a time from a token cursor, keeping its extent and only as much
// structure as evaluation needs. Control runs from expr into expr_bp, which gets its first operand
// from unary; unary peels prefix operators, and primary and postfix read what they apply to.
// Binary operators are then taken in a loop whose right operands recurse with a higher or equal
// minimum precedence. All steps share the cursor c_ and the counter depth_, and a false return
// ends the parse. Of the two entry points, parse_expr demands that its whole range is one
// expression, while parse_expr_at stops where the expression does.
struct ExprBinOp {
  const char* chars;
  int prec;
  bool right_assoc;
};

// For each first character the longest spelling comes first, so that `<<=`
// is not read as `<` or `<<`.
constexpr ExprBinOp kExprBinOps[] = {
    {"<<=", kPrecAssign, true},  {">>=", kPrecAssign, true},
    {"..=", kPrecRange, false},  {"..", kPrecRange, false},
    {"||", kPrecOr, false},      {"&&", kPrecAnd, false},
    {"==", kPrecCompare, false}, {"!=", kPrecCompare, false},
    {"<=", kPrecCompare, false}, {">=", kPrecCompare, false},
    {"+=", kPrecAssign, true},   {"-=", kPrecAssign, true},
    {"*=", kPrecAssign, true},   {"/=", kPrecAssign, true},
    {"%=", kPrecAssign, true},   {"^=", kPrecAssign, true},
    {"&=", kPrecAssign, true},   {"|=", kPrecAssign, true},
    {"<<", kPrecShift, false},   {">>", kPrecShift, false},
    {"<", kPrecCompare, false},  {">", kPrecCompare, false},
    {"=", kPrecAssign, true},    {"+", kPrecSum, false},
    {"-", kPrecSum, false},      {"*", kPrecProduct, false},
    {"/", kPrecProduct, false},  {"%", kPrecProduct, false},
    {"&", kPrecBitAnd, false},   {"^", kPrecBitXor, false},
    {"|", kPrecBitOr, false},
};

const ExprBinOp* expr_find_binop(const Parser& parser) {
  char first = parser.punct_char();
  if (first == 0) return nullptr;
  // Both arrows start with a character that is an operator by itself. Without this test `=>` would
  // match the `=` entry and be read as an assignment, and `->` would match `-`.
  if (parser.is_op("->") || parser.is_op("=>")) return nullptr;
  for (const ExprBinOp& op : kExprBinOps) {
    if (op.chars[0] == first && parser.is_op(op.chars)) return &op;
  }
  return nullptr;
}

// Keywords that begin an expression.
constexpr const char* kExprKeywords =
    "self Self super crate if match loop while for unsafe const async move "
    "return break continue let true false static yield try _ become";

Expr expr_other(uint32_t begin, uint32_t end) {
  Expr expr;
  expr.range = TokenRange{begin, end};
  return expr;
}

}  // namespace

// Decides whether an optional operand follows, as after `..`, `return` or `break`. Answering true
// commits the caller to reading an expression, so a token that can only follow an expression must
// give false.
bool Parser::can_begin_expr(bool no_struct) const {
  if (at_none_group()) return true;
  const Token* token = cur();
  if (token == nullptr) return false;
  switch (token->kind) {
    case TokenKind::kLiteral:
      return true;
    case TokenKind::kIdent:
      // Keywords outside the list, such as `as`, `else` or `in`, end the expression instead of
      // starting an operand.
      return !is_keyword(token->text) || is_word_in(token->text, kExprKeywords);
    case TokenKind::kGroup:
      // Under no_struct a brace is the body of the enclosing construct: in `for i in 0.. {}` the
      // range has no end and the brace is the loop body.
      return token->delimiter != Delimiter::kBrace || !no_struct;
    case TokenKind::kPunct:
      switch (token->punct) {
        case '-':
        case '!':
        case '*':
        case '&':
        case '|':
        case '<':
        case '#':
        case '\'':
          return true;
        case '.':
          return is_op("..");
        case ':':
          return is_op("::");
        default:
          return false;
      }
  }
  return false;
}

bool Parser::expr(bool no_struct, Expr* out) {
  Expr ignored;
  return expr_bp(kPrecAssign, no_struct, out != nullptr ? out : &ignored);
}

bool Parser::nested_expr_bp(int min_prec, bool no_struct) {
  // The operand's kind is dropped because every caller keeps only the extent of the combined
  // expression.
  Expr ignored;
  if (!nest() || !expr_bp(min_prec, no_struct, &ignored)) return false;
  --depth_;
  return true;
}

// `..`, `..b`, `..=b`: the range operator and its optional end.
bool Parser::range_tail(bool no_struct, bool nested) {
  // The longer spelling is tried first, since `..` would also match the start of `..=` and leave
  // the `=` behind.
  if (!eat_op("..=")) eat_op("..");
  if (!can_begin_expr(no_struct)) return true;
  // The end is read one level above the range, at kPrecOr (3), so `..a || b` takes all of `a || b`
  // but leaves a following `=` or `..` unread.
  if (nested) return nested_expr_bp(kPrecRange + 1, no_struct);
  Expr ignored;
  return expr_bp(kPrecRange + 1, no_struct, &ignored);
}

// Takes operators whose precedence is at least min_prec and leaves weaker ones to the caller. In
// `1 + 2 * 3` the `+` (10) reads its right side at 11, and `*` (11) is still consumed there. In `1
// - 2 - 3` the second `-` (10) is below 11, so the outer loop takes it and grouping is to the
// left.
bool Parser::expr_bp(int min_prec, bool no_struct, Expr* out) {
  if (!skip_outer_attrs()) return false;
  skip_empty_none();
  uint32_t start = c_.pos;
  bool after_range = false;
  if (is_op("..")) {
    if (!range_tail(no_struct, true)) return false;
    after_range = true;
  } else if (!unary(no_struct, out)) {
    return false;
  } else {
    // unary reports where the operand begins, after any attributes, so the combined range leaves
    // them out.
    start = out->range.begin;
  }
  // A leading range never goes through unary, so *out is still unset and has to be written at the
  // end.
  bool changed = after_range;
  while (true) {
    if (is_ident("as")) {
      // The right side of `*` is read at kPrecProduct + 1, which equals kPrecCast (12), so `a * b
      // as u8` casts only b. A prefix operator is already inside the first operand, so `-a as u8`
      // casts `-a`.
      if (kPrecCast < min_prec) break;
      advance();
      // A cast's type takes no `+` bounds, and a `<` after it opens
      // generic arguments, as the compiler reads `x as u8 < y`.
      if (!type(false)) return false;
      changed = true;
      continue;
    }
    const ExprBinOp* op = expr_find_binop(*this);
    if (op == nullptr || op->prec < min_prec) break;
    changed = true;
    if (op->prec == kPrecRange) {
      // Ranges do not chain: in `a..b..c` the loop stops before the second `..` and leaves it
      // unread.
      if (after_range) break;
      if (!range_tail(no_struct, true)) return false;
      after_range = true;
      continue;
    }
    eat_op(op->chars);
    // A right-associative operator passes its own precedence, so in `a = b = c` the nested call
    // also takes the second `=`.
    if (!nested_expr_bp(op->right_assoc ? op->prec : op->prec + 1, no_struct)) {
      return false;
    }
    if (op->prec == kPrecCompare) {
      // The right operand was read above kPrecCompare, so a comparison found here follows
      // directly, as in `a < b < c`. The loop would otherwise group it to the left.
      const ExprBinOp* next = expr_find_binop(*this);
      if (next != nullptr && next->prec == kPrecCompare) {
        return fail(Diag::kChainedComparison);
      }
    }
  }
  // Once an operator or cast was read, the first operand's kind no longer describes the whole: `-1
  // + 2` must not be reported as kNeg.
  if (changed) *out = expr_other(start, c_.pos);
  return true;
}

bool Parser::unary(bool no_struct, Expr* out) {
  if (!nest() || !skip_outer_attrs()) return false;
  skip_empty_none();
  if (at_end()) return expected("expression");
  uint32_t start = c_.pos;
  bool prefix = false;
  bool negation = false;
  // An invisible group is one atom. The token tests see through single-token groups, so without
  // this check a prefix operator could be taken from inside one.
  if (!at_none_group()) {
    negation = is_punct('-');
    prefix = negation || is_punct('!') || is_punct('*') || is_punct('&');
    if (is_punct('&')) {
      // `&&x` is two tokens, so each `&` is one borrow.
      advance();
      // `raw` is special only before `const` or `mut`; in `&raw` or `&raw + 1` it is an ordinary
      // name.
      if (is_ident("raw") &&
          (is_ident_at(eff() + 1, "const") || is_ident_at(eff() + 1, "mut"))) {
        advance();
        advance();
      } else {
        eat_ident("mut");
      }
    } else if (prefix) {
      advance();
    }
  }
  if (prefix) {
    // A prefix operator and its operand.
    Expr operand;
    // Each prefix operator recurses and counts a nesting level, so a long run such as `----x` is
    // bounded by the limit in nest.
    if (!unary(no_struct, &operand)) return false;
    *out = expr_other(start, c_.pos);
    if (negation) {
      // For `-5` the operand range covers just `5`. Postfix parts belong to the operand, so for
      // `-x.f()` it covers `x.f()`. Other prefix operators record the extent alone.
      out->kind = ExprKind::kNeg;
      out->operand = operand.range;
    }
  } else if (!primary(no_struct, out) || !postfix(out)) {
    return false;
  }
  --depth_;
  return true;
}

bool Parser::sole_expr_in(uint32_t group) {
  Cursor outer = enter(group);
  // expect_end makes the group hold one expression and nothing more. The cursor is put back only
  // on success, as nothing reads it after a failure.
  if (!expr(false) || !expect_end()) return false;
  c_ = outer;
  return true;
}

bool Parser::primary(bool no_struct, Expr* out) {
  uint32_t start = c_.pos;
  *out = Expr();
  // The range begins at the raw position, so an invisible wrapper is included whole; the end is
  // filled in after the branch has consumed its tokens.
  out->range = TokenRange{start, start};
  if (at_none_group()) {
    // A `$e:expr` fragment: one expression, whatever its precedence.
    uint32_t group = c_.pos;
    if (!sole_expr_in(group)) return false;
    if (is_op("::") && is_path_ident_at(eff() + 2)) {
      // `$t::CONST` with a type fragment.
      PathInfo info;
      // The group stands for the first segment, and path_tail continues from the `::` after it.
      info.segments = 1;
      if (!path_tail(PathStyle::kExpr, &info)) return false;
    } else {
      out->kind = ExprKind::kInvisible;
      out->operand = buf().inner(group);
    }
  } else if (is_literal()) {
    out->kind = ExprKind::kLiteral;
    // The index must be taken before advance moves past the literal.
    out->literal = TokenIndex(eff());
    advance();
  } else if (is_group(Delimiter::kParenthesis)) {
    // `()`, `(e)`, `(e,)`, `(a, b)`.
    uint32_t group = eff();
    bool single = false;
    if (!paren_list(&Parser::list_expr, &single)) return false;
    // Only `(e)` is transparent for evaluation. `()` and `(e,)` are tuples and keep the default
    // kind.
    if (single) {
      out->kind = ExprKind::kParen;
      out->operand = buf().inner(group);
    }
  } else if (is_group(Delimiter::kBracket)) {
    Cursor outer = enter(eff());
    if (!array_contents()) return false;
    c_ = outer;
  } else if (is_group(Delimiter::kBrace)) {
    // A block; its statements do not change the extent.
    advance();
  } else if (is_punct('|')) {
    if (!closure(no_struct)) return false;
  } else if (is_op("..")) {
    // expr_bp handles a leading `..` itself, so this is reached after a prefix operator, as in
    // `&..b`, where unary has already counted the level.
    if (!range_tail(no_struct, false)) return false;
  } else if (!primary_word(no_struct)) {
    return false;
  }
  out->range.end = c_.pos;
  return true;
}

bool Parser::primary_word(bool no_struct) {
  if (is_lifetime()) {
    // A label: `'a: loop {}`, `'a: {}`.
    eat_lifetime();
    if (!is_colon()) return expected("`:`");
    advance();
    if (is_group(Delimiter::kBrace)) {
      advance();
      return true;
    }
    // Only checks the word; the loop itself is read by keyword_expr below.
    if (!is_ident_in("loop while for")) {
      return expected("`loop`, `while`, `for` or a block");
    }
  }
  if (is_ident()) {
    bool matched = false;
    if (!keyword_expr(no_struct, &matched)) return false;
    if (matched) return true;
  }
  if (!is_path_start(PathStyle::kExpr)) return expected("expression");
  PathInfo info;
  if (!path(PathStyle::kExpr, &info)) return false;
  // A macro invocation `m!(...)`.
  if (!info.has_args && !info.qualified && eat_macro_bang()) return true;
  // In `if x == S {}` no_struct is set, so the brace is left to be the block of the `if`.
  if (!no_struct && is_group(Delimiter::kBrace)) {
    // A struct literal `S { a: 1, ..b }`.
    Cursor outer = enter(eff());
    if (!struct_literal_fields()) return false;
    c_ = outer;
  }
  return true;
}

bool Parser::keyword_expr(bool no_struct, bool* matched) {
  *matched = true;
  if (is_ident("if")) return if_expr();
  if (is_ident_in("match while")) {
    advance();
    // The head is read with no_struct so that it stops before the body. The body is skipped as one
    // token tree, without looking at arms or statements.
    return expr(true) && expect_block("`{`");
  }
  if (is_ident("loop")) {
    advance();
    return expect_block("`{`");
  }
  // This test has to precede the loop form below, which would take the `<` as the start of a
  // pattern.
  if (is_ident("for") && is_punct_at(eff() + 1, '<')) {
    // A closure binder: `for<'a> |x: &'a u8| ...`.
    return for_binder() && closure(no_struct);
  }
  if (is_ident("for")) {
    advance();
    if (!pattern_top()) return false;
    if (!eat_ident("in")) return expected("`in`");
    return expr(true) && expect_block("`{`");
  }
  if (is_ident("unsafe") ||
      (is_ident_in("const try") && is_group_at(eff() + 1, Delimiter::kBrace))) {
    advance();
    return expect_block("`{`");
  }
  if (is_ident("async")) {
    advance();
    eat_ident("move");
    // `async` and `move` are consumed by now; closure treats its modifiers as optional, so it can
    // start directly at the `|`.
    if (!is_group(Delimiter::kBrace)) return closure(no_struct);
    advance();
    return true;
  }
  if (is_ident_in("move static")) return closure(no_struct);
  if (is_ident("let")) {
    // `let` binds tighter than `&&` and `||`, for `if let ... && ...`.
    advance();
    if (!pattern_top()) return false;
    if (!is_eq()) return expected("`=`");
    advance();
    Expr ignored;
    // The value is read at kPrecCompare (5). In `let Some(x) = a && b` the `&&` (4) is too weak
    // and stays for the surrounding condition.
    return expr_bp(kPrecCompare, no_struct, &ignored);
  }
  if (is_ident_in("return yield become break continue")) {
    // Both flags look at the keyword, so they are computed before advance leaves it.
    bool takes_value = !is_ident("continue");
    bool takes_label = is_ident_in("break continue");
    advance();
    if (takes_label && is_lifetime()) eat_lifetime();
    if (takes_value && can_begin_expr(no_struct)) return expr(no_struct);
    return true;
  }
  if (is_ident_in("true false _")) {
    advance();
    return true;
  }
  *matched = false;
  return true;
}

// Iterating means that a long `else if` chain adds neither call depth nor nesting count.
bool Parser::if_expr() {
  // `if c {} else if d {} else {}`, the chain read in a loop.
  while (true) {
    advance();  // `if`
    if (!expr(true) || !expect_block("`{`")) return false;
    if (!eat_ident("else")) return true;
    if (is_ident("if")) continue;
    return expect_block("`{` or `if`");
  }
}

bool Parser::closure(bool no_struct) {
  eat_ident("static");
  eat_ident("async");
  eat_ident("move");
  if (!is_punct('|')) return expected("`|`");
  advance();
  // `||` arrives as two `|` tokens, so a second one right here means an empty parameter list.
  if (is_punct('|')) {
    advance();
  } else {
    while (true) {
      // Alternatives are excluded because a `|` after the pattern closes the parameter list.
      if (!skip_outer_attrs() || !pattern_no_alt()) return false;
      if (is_colon()) {
        advance();
        if (!type(true)) return false;
      }
      if (is_punct('|')) {
        advance();
        break;
      }
      if (!expect_op(",", "`,` or `|`")) return false;
      // Allows a trailing comma, as in `|a, b,| a`.
      if (is_punct('|')) {
        advance();
        break;
      }
    }
  }
  if (eat_op("->")) {
    // With a return type the body is a block.
    return type(false) && expect_block("`{`");
  }
  // The body is read from the lowest precedence, so `|x| x + 1` takes the whole sum.
  return expr(no_struct);
}

bool Parser::postfix(Expr* base) {
  uint32_t start = base->range.begin;
  bool changed = false;
  while (true) {
    if (is_punct('?')) {
      advance();
    } else if (is_punct('.') && !is_op("..")) {
      advance();
      if (is_literal()) {
        // `.0`, and `.0.1` that the lexer gives as one float literal.
        advance();
      } else if (is_ident()) {
        // `await` is not a method name, so no generic arguments or call arguments are read as part
        // of it.
        bool await = is_ident("await");
        advance();
        if (!await && is_op("::") && is_generic_lt_at(eff() + 2)) {
          eat_op("::");
          if (!generic_args()) return false;
        }
        if (!await && is_group(Delimiter::kParenthesis)) {
          Cursor outer = enter(eff());
          if (!comma_list(&Parser::list_expr)) return false;
          c_ = outer;
        }
      } else {
        return expected("identifier or integer");
      }
    } else if (is_group(Delimiter::kParenthesis)) {
      Cursor outer = enter(eff());
      if (!comma_list(&Parser::list_expr)) return false;
      c_ = outer;
    } else if (is_group(Delimiter::kBracket)) {
      if (!sole_expr_in(eff())) return false;
    } else {
      break;
    }
    changed = true;
  }
  // A postfix step hides the kind of its base: `(1)?` is no longer kParen. The range still begins
  // where the base did.
  if (changed) *base = expr_other(start, c_.pos);
  return true;
}

bool Parser::expect_block(const char* what) {
  if (!is_group(Delimiter::kBrace)) return expected(what);
  advance();
  return true;
}

bool Parser::list_expr() { return expr(false); }

bool Parser::array_contents() {
  if (at_end()) return true;
  // The first element is read before the form is known; the `;` or `,` after it decides between
  // repetition and list.
  if (!expr(false)) return false;
  if (eat_op(";")) {
    // `[value; count]`.
    return expr(false) && expect_end();
  }
  if (at_end()) return true;
  return expect_op(",", "`,` or `;`") && comma_list(&Parser::list_expr);
}

bool Parser::struct_literal_fields() {
  while (!at_end()) {
    if (!skip_outer_attrs()) return false;
    if (eat_op("..")) {
      // `..base`, or `..` alone for default field values.
      if (!at_end() && !expr(false)) return false;
      // The base comes last, so even a comma after it is an error.
      return expect_end();
    }
    // An identifier may stand alone, as in `S { a }`. A literal is a tuple index, as in `S { 0: x
    // }`, and needs its `:`.
    bool shorthand = is_ident();
    if (!shorthand && !is_literal()) return expected("identifier");
    advance();
    if (is_colon()) {
      advance();
      if (!expr(false)) return false;
    } else if (!shorthand) {
      return expected("`:`");
    }
    if (at_end()) break;
    if (!expect_op(",", "`,`")) return false;
  }
  return true;
}

Result<Expr> parse_expr(const TokenBuffer& buffer, TokenRange range,
                        Span end_span) {
  Parser parser(Cursor::over(buffer, range, end_span));
  Expr expr;
  if (!parser.expr(false, &expr) || !parser.expect_end()) {
    return parser.error();
  }
  return expr;
}

// The parser works on a copy, so the caller's cursor moves only on success. The returned range
// starts at the original position and so includes leading attributes, unlike Expr::range.
Result<TokenRange> parse_expr_at(Cursor& cursor) {
  uint32_t start = cursor.pos;
  Parser parser(cursor);
  if (!parser.expr(false)) return parser.error();
  cursor.pos = parser.pos();
  return TokenRange{start, cursor.pos};
}

}  // namespace trelmo
