// Expressions by precedence climbing over one operator table, as far as a
// discriminant or an attribute value needs them: the extent is always
// right, and literals, negation, parentheses and invisible groups are told
// apart for evaluation.
#include "parser/parse_internal.h"
#include "parser/parser.h"

namespace trelmo {

namespace {

struct ExprBinOp {
  StringView chars;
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
  if (parser.is_op("->") || parser.is_op("=>")) return nullptr;
  for (const ExprBinOp& op : kExprBinOps) {
    if (op.chars[0] == first && parser.is_op(op.chars)) return &op;
  }
  return nullptr;
}

// Keywords that begin an expression.
bool expr_keyword_starts_expr(StringView text) {
  static constexpr StringView kWords[] = {
      "self",  "Self",   "super", "crate",    "if",    "match",
      "loop",  "while",  "for",   "unsafe",   "const", "async",
      "move",  "return", "break", "continue", "let",   "true",
      "false", "static", "yield", "try",      "_",     "become"};
  for (StringView word : kWords) {
    if (word == text) return true;
  }
  return false;
}

Expr expr_other(uint32_t begin, uint32_t end) {
  Expr expr;
  expr.kind = ExprKind::kOther;
  expr.range = TokenRange{begin, end};
  return expr;
}

}  // namespace

bool Parser::can_begin_expr(bool no_struct) const {
  if (at_none_group()) return true;
  const Token* token = cur();
  if (token == nullptr) return false;
  switch (token->kind) {
    case TokenKind::kLiteral:
      return true;
    case TokenKind::kIdent:
      return !is_keyword(token->text) || expr_keyword_starts_expr(token->text);
    case TokenKind::kGroup:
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

Result<Expr> Parser::expr(bool no_struct) {
  return expr_bp(kPrecAssign, no_struct);
}

Result<Expr> Parser::expr_bp(int min_prec, bool no_struct) {
  TRELMO_TRY(skip_outer_attrs());
  skip_empty_none();
  Expr lhs;
  bool after_range = false;
  if (is_op("..")) {
    // `..`, `..b`, `..=b`.
    uint32_t start = c_.pos;
    if (!eat_op("..=")) eat_op("..");
    if (can_begin_expr(no_struct)) {
      Nest nest(*this);
      if (!nest.ok()) return too_deep();
      TRELMO_TRY(expr_bp(kPrecRange + 1, no_struct));
    }
    lhs = expr_other(start, c_.pos);
    after_range = true;
  } else {
    TRELMO_TRY_ASSIGN(lhs, unary(no_struct));
  }
  while (true) {
    if (is_ident("as")) {
      if (kPrecCast < min_prec) break;
      advance();
      // A cast's type takes no `+` bounds, and a `<` after it opens
      // generic arguments, as the compiler reads `x as u8 < y`.
      TRELMO_TRY(type(false));
      lhs = expr_other(lhs.range.begin, c_.pos);
      continue;
    }
    const ExprBinOp* op = expr_find_binop(*this);
    if (op == nullptr || op->prec < min_prec) break;
    if (op->prec == kPrecRange) {
      if (after_range) break;
      eat_op(op->chars);
      if (can_begin_expr(no_struct)) {
        Nest nest(*this);
        if (!nest.ok()) return too_deep();
        TRELMO_TRY(expr_bp(kPrecRange + 1, no_struct));
      }
      after_range = true;
      lhs = expr_other(lhs.range.begin, c_.pos);
      continue;
    }
    eat_op(op->chars);
    {
      Nest nest(*this);
      if (!nest.ok()) return too_deep();
      TRELMO_TRY(expr_bp(op->right_assoc ? op->prec : op->prec + 1, no_struct));
    }
    if (op->prec == kPrecCompare) {
      const ExprBinOp* next = expr_find_binop(*this);
      if (next != nullptr && next->prec == kPrecCompare) {
        return error(Diag::kChainedComparison);
      }
    }
    lhs = expr_other(lhs.range.begin, c_.pos);
  }
  return lhs;
}

Result<Expr> Parser::unary(bool no_struct) {
  Nest nest(*this);
  if (!nest.ok()) return too_deep();
  TRELMO_TRY(skip_outer_attrs());
  skip_empty_none();
  if (at_end()) return expected("expression");
  uint32_t start = c_.pos;
  if (!at_none_group()) {
    if (is_punct('-')) {
      advance();
      TRELMO_TRY_ASSIGN(Expr operand, unary(no_struct));
      Expr neg;
      neg.kind = ExprKind::kNeg;
      neg.range = TokenRange{start, c_.pos};
      neg.operand = operand.range;
      return neg;
    }
    if (is_punct('!') || is_punct('*')) {
      advance();
      TRELMO_TRY(unary(no_struct));
      return expr_other(start, c_.pos);
    }
    if (is_punct('&')) {
      // `&&x` is two tokens, so each `&` is one borrow.
      advance();
      if (is_ident("raw") &&
          (is_ident_at(eff() + 1, "const") || is_ident_at(eff() + 1, "mut"))) {
        advance();
        advance();
      } else {
        eat_ident("mut");
      }
      TRELMO_TRY(unary(no_struct));
      return expr_other(start, c_.pos);
    }
  }
  TRELMO_TRY_ASSIGN(Expr base, primary(no_struct));
  return postfix(base);
}

Result<Expr> Parser::primary(bool no_struct) {
  uint32_t start = c_.pos;
  if (at_none_group()) {
    // A `$e:expr` fragment: one expression, whatever its precedence.
    uint32_t group = c_.pos;
    TRELMO_TRY(in_group(group, [&]() -> Status {
      TRELMO_TRY(expr(false));
      return expect_end();
    }));
    if (is_op("::") && is_path_ident_at(eff() + 2)) {
      // `$t::CONST` with a type fragment.
      PathInfo info;
      info.segments = 1;
      TRELMO_TRY(path_tail(PathStyle::kExpr, &info));
      return expr_other(start, c_.pos);
    }
    Expr invisible;
    invisible.kind = ExprKind::kInvisible;
    invisible.range = TokenRange{start, c_.pos};
    invisible.operand = buf().inner(group);
    return invisible;
  }
  if (is_literal()) {
    Expr literal;
    literal.kind = ExprKind::kLiteral;
    literal.literal = TokenIndex(eff());
    advance();
    literal.range = TokenRange{start, c_.pos};
    return literal;
  }
  if (is_group(Delimiter::kParenthesis)) {
    // `()`, `(e)`, `(e,)`, `(a, b)`.
    uint32_t group = eff();
    bool single = false;
    TRELMO_TRY(in_group(group, [&]() -> Status {
      if (at_end()) return {};
      TRELMO_TRY(expr(false));
      if (at_end()) {
        single = true;
        return {};
      }
      TRELMO_TRY(expect_op(",", "`,`"));
      return expr_list();
    }));
    if (!single) return expr_other(start, c_.pos);
    Expr paren;
    paren.kind = ExprKind::kParen;
    paren.range = TokenRange{start, c_.pos};
    paren.operand = buf().inner(group);
    return paren;
  }
  if (is_group(Delimiter::kBracket)) {
    TRELMO_TRY(in_group(eff(), [&]() { return array_contents(); }));
    return expr_other(start, c_.pos);
  }
  if (is_group(Delimiter::kBrace)) {
    // A block; its statements do not change the extent.
    advance();
    return expr_other(start, c_.pos);
  }
  if (is_punct('|')) {
    TRELMO_TRY(closure(no_struct));
    return expr_other(start, c_.pos);
  }
  if (is_op("..")) {
    if (!eat_op("..=")) eat_op("..");
    if (can_begin_expr(no_struct)) {
      TRELMO_TRY(expr_bp(kPrecRange + 1, no_struct));
    }
    return expr_other(start, c_.pos);
  }
  if (is_lifetime()) {
    // A label: `'a: loop {}`, `'a: {}`.
    eat_lifetime();
    if (!is_colon()) return expected("`:`");
    advance();
    if (is_group(Delimiter::kBrace)) {
      advance();
      return expr_other(start, c_.pos);
    }
    if (!is_ident("loop") && !is_ident("while") && !is_ident("for")) {
      return expected("`loop`, `while`, `for` or a block");
    }
  }
  if (is_ident()) {
    bool matched = false;
    TRELMO_TRY_ASSIGN(Expr keyword, keyword_expr(no_struct, &matched));
    if (matched) return expr_other(start, keyword.range.end);
  }
  if (is_path_start(PathStyle::kExpr)) {
    TRELMO_TRY_ASSIGN(PathInfo info, path(PathStyle::kExpr));
    const Token* after = at(eff() + 1);
    if (is_punct('!') && !info.has_args && !info.qualified &&
        after != nullptr && after->kind == TokenKind::kGroup &&
        after->delimiter != Delimiter::kNone) {
      // A macro invocation `m!(...)`.
      c_.pos = after->end;
      return expr_other(start, c_.pos);
    }
    if (!no_struct && is_group(Delimiter::kBrace)) {
      // A struct literal `S { a: 1, ..b }`.
      TRELMO_TRY(in_group(eff(), [&]() { return struct_literal_fields(); }));
    }
    return expr_other(start, c_.pos);
  }
  return expected("expression");
}

Result<Expr> Parser::keyword_expr(bool no_struct, bool* matched) {
  *matched = true;
  uint32_t start = c_.pos;
  if (is_ident("if")) {
    TRELMO_TRY(if_expr());
  } else if (is_ident("match")) {
    advance();
    TRELMO_TRY(expr(true));
    TRELMO_TRY(expect_block("`{`"));
  } else if (is_ident("loop")) {
    advance();
    TRELMO_TRY(expect_block("`{`"));
  } else if (is_ident("while")) {
    advance();
    TRELMO_TRY(expr(true));
    TRELMO_TRY(expect_block("`{`"));
  } else if (is_ident("for") && is_punct_at(eff() + 1, '<')) {
    // A closure binder: `for<'a> |x: &'a u8| ...`.
    TRELMO_TRY(for_binder());
    TRELMO_TRY(closure(no_struct));
  } else if (is_ident("for")) {
    advance();
    TRELMO_TRY(pattern_top());
    if (!eat_ident("in")) return expected("`in`");
    TRELMO_TRY(expr(true));
    TRELMO_TRY(expect_block("`{`"));
  } else if (is_ident("unsafe") ||
             ((is_ident("const") || is_ident("try")) &&
              at(eff() + 1) != nullptr &&
              at(eff() + 1)->kind == TokenKind::kGroup &&
              at(eff() + 1)->delimiter == Delimiter::kBrace)) {
    advance();
    TRELMO_TRY(expect_block("`{`"));
  } else if (is_ident("async")) {
    advance();
    eat_ident("move");
    if (is_group(Delimiter::kBrace)) {
      advance();
    } else {
      TRELMO_TRY(closure(no_struct));
    }
  } else if (is_ident("move") || is_ident("static")) {
    TRELMO_TRY(closure(no_struct));
  } else if (is_ident("let")) {
    // `let` binds tighter than `&&` and `||`, for `if let ... && ...`.
    advance();
    TRELMO_TRY(pattern_top());
    if (!is_eq()) return expected("`=`");
    advance();
    TRELMO_TRY(expr_bp(kPrecCompare, no_struct));
  } else if (is_ident("return") || is_ident("yield") || is_ident("become") ||
             is_ident("break") || is_ident("continue")) {
    bool takes_value = !is_ident("continue");
    bool takes_label = is_ident("break") || is_ident("continue");
    advance();
    if (takes_label && is_lifetime()) eat_lifetime();
    if (takes_value && can_begin_expr(no_struct)) {
      TRELMO_TRY(expr(no_struct));
    }
  } else if (is_ident("true") || is_ident("false") || is_ident("_")) {
    advance();
  } else {
    *matched = false;
  }
  return expr_other(start, c_.pos);
}

Status Parser::if_expr() {
  // `if c {} else if d {} else {}`, the chain read in a loop.
  while (true) {
    advance();  // `if`
    TRELMO_TRY(expr(true));
    TRELMO_TRY(expect_block("`{`"));
    if (!eat_ident("else")) return {};
    if (is_ident("if")) continue;
    return expect_block("`{` or `if`");
  }
}

Status Parser::closure(bool no_struct) {
  eat_ident("static");
  eat_ident("async");
  eat_ident("move");
  if (!is_punct('|')) return expected("`|`");
  advance();
  if (is_punct('|')) {
    advance();
  } else {
    while (true) {
      TRELMO_TRY(skip_outer_attrs());
      TRELMO_TRY(pattern_no_alt());
      if (is_colon()) {
        advance();
        TRELMO_TRY(type(true));
      }
      if (is_punct('|')) {
        advance();
        break;
      }
      TRELMO_TRY(expect_op(",", "`,` or `|`"));
      if (is_punct('|')) {
        advance();
        break;
      }
    }
  }
  if (eat_op("->")) {
    // With a return type the body is a block.
    TRELMO_TRY(type(false));
    return expect_block("`{`");
  }
  TRELMO_TRY(expr(no_struct));
  return {};
}

Result<Expr> Parser::postfix(Expr base) {
  uint32_t start = base.range.begin;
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
        bool await = is_ident("await");
        advance();
        if (!await && is_op("::") && is_generic_lt_at(eff() + 2)) {
          eat_op("::");
          TRELMO_TRY(generic_args());
        }
        if (!await && is_group(Delimiter::kParenthesis)) {
          TRELMO_TRY(in_group(eff(), [&]() { return expr_list(); }));
        }
      } else {
        return expected("identifier or integer");
      }
    } else if (is_group(Delimiter::kParenthesis)) {
      TRELMO_TRY(in_group(eff(), [&]() { return expr_list(); }));
    } else if (is_group(Delimiter::kBracket)) {
      TRELMO_TRY(in_group(eff(), [&]() -> Status {
        TRELMO_TRY(expr(false));
        return expect_end();
      }));
    } else {
      break;
    }
    changed = true;
  }
  if (!changed) return base;
  return expr_other(start, c_.pos);
}

Status Parser::expect_block(StringView what) {
  if (!is_group(Delimiter::kBrace)) return expected(what);
  advance();
  return {};
}

Status Parser::expr_list() {
  while (!at_end()) {
    TRELMO_TRY(expr(false));
    if (at_end()) break;
    TRELMO_TRY(expect_op(",", "`,`"));
  }
  return {};
}

Status Parser::array_contents() {
  if (at_end()) return {};
  TRELMO_TRY(expr(false));
  if (eat_op(";")) {
    // `[value; count]`.
    TRELMO_TRY(expr(false));
    return expect_end();
  }
  if (at_end()) return {};
  TRELMO_TRY(expect_op(",", "`,` or `;`"));
  return expr_list();
}

Status Parser::struct_literal_fields() {
  while (!at_end()) {
    TRELMO_TRY(skip_outer_attrs());
    if (eat_op("..")) {
      // `..base`, or `..` alone for default field values.
      if (!at_end()) {
        TRELMO_TRY(expr(false));
      }
      return expect_end();
    }
    bool shorthand = is_ident();
    if (!shorthand && !is_literal()) return expected("identifier");
    advance();
    if (is_colon()) {
      advance();
      TRELMO_TRY(expr(false));
    } else if (!shorthand) {
      return expected("`:`");
    }
    if (at_end()) break;
    TRELMO_TRY(expect_op(",", "`,`"));
  }
  return {};
}

Result<Expr> parse_expr(const TokenBuffer& buffer, TokenRange range,
                        Span end_span) {
  Parser parser(Cursor::over(buffer, range, end_span));
  TRELMO_TRY_ASSIGN(Expr expr, parser.expr(false));
  TRELMO_TRY(parser.expect_end());
  return expr;
}

Result<TokenRange> parse_expr_at(Cursor& cursor) {
  uint32_t start = cursor.pos;
  Parser parser(cursor);
  TRELMO_TRY(parser.expr(false));
  cursor.pos = parser.pos();
  return TokenRange{start, cursor.pos};
}

}  // namespace trelmo
