// Expressions: every form finds its exact extent as a discriminant, the
// shapes that evaluation reads are told apart, and malformed ones are
// refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "parser/parse_fixture.h"
#include "parser/parser.h"

namespace trelmo::testing {
namespace {

// Written as the discriminant of a variant followed by another variant, so
// that an expression that ends too early or too late shows.
const char* const kExprs[] = {
    "1",
    "-1",
    "0x10u8",
    "b'a'",
    "'c'",
    "\"s\".len()",
    "1.5",
    "true",
    "f::<u8, u16>() as u8",
    "x as u8 as u16",
    "-x as u8",
    "x as u8 > 3",
    "x as u8 >> 3",
    "x as u8 <= 3",
    "1 + 2 * 3 - 4 / 5 % 6",
    "a << 2 | 1 & 3 ^ 4",
    "a < b && c >= d || !e",
    "a == b",
    "a != b",
    "size_of::<u32>() * 2",
    "<T as Tr>::C",
    "<T>::C + 1",
    "T::C",
    "crate::C",
    "$crate::C",
    "Self::C",
    "a::b::<T>::c",
    "(1)",
    "((1))",
    "(1, 2).0",
    "()",
    "[1; 4][0]",
    "[1, 2, 3].len()",
    "[]",
    "x.0.1",
    "x.f::<u8>(1).g()",
    "x.await",
    "x?.y?",
    "S { a: 1, b, ..c }.a",
    "S { 0: 1 }",
    "S {}",
    "!x",
    "*x",
    "&x",
    "&mut x",
    "&&x",
    "&raw const x",
    "{ 1 }",
    "unsafe { 1 }",
    "const { 1 }",
    "'l: { 1 }",
    "if x { 1 } else if y { 2 } else { 3 }",
    "if let Some(x) = y && z { 1 } else { 0 }",
    "if let A | B = x { 1 } else { 0 }",
    "if x == S {} else {}",
    "match x { _ => 1 }",
    "loop { break 1; }",
    "'a: loop { break 'a 1 }",
    "while x {}",
    "while let Some(_) = x {}",
    "for i in 0..3 {}",
    "for (a, b) in x {}",
    "|x| x + 1",
    "|x: u8, (a, b): (u8, u8)| -> u8 { x }",
    "move || 1",
    "|| -> u8 { 1 }",
    "async move {}",
    "|&x, ref mut y, _, S { .. }, [a, ..]| x",
    "m!(1, 2)",
    "m![1]",
    "m! {}",
    "a..b",
    "a..=b",
    "..b",
    "..",
    "a..",
    "a = b",
    "a += 1",
    "a = b = c",
    "return",
    "return 1",
    "#[attr] 5",
    "#[a] 1 + #[b] 2",
    "$(1 + 2) * 3",
    "$(x)",
    "$(T)::C",
    "-$(1)",
    "f(1, 2,)(3)",
    "[x; N](1)",
};

// Two surroundings end the expression in different ways: the comma before `B`, and the closing
// bracket of an attribute. Commas of the expression itself, as in `f::<u8, u16>() as u8`, must not
// end it.
TEST(ParseExprTest, ExtentsAsDiscriminants) {
  for (const char* expr : kExprs) {
    SCOPED_TRACE(expr);
    std::string source = std::string("enum E { A = ") + expr + ", B }";
    // The discriminant is a range into these tokens, so the fixture has to live as long as the
    // item is read.
    std::unique_ptr<ParseFixture> fixture = parse_fixture(source);
    Result<Item> item = parse_item(fixture->tokens);
    ASSERT_TRUE(item.ok()) << describe_error(*fixture, item.error());
    // Stopping at an inner comma or swallowing the one before `B` would change this count, if the
    // enum still parsed at all.
    ASSERT_EQ(item.value().variants.size(), 2u);
    // Leading attributes count as part of the discriminant: `#[attr] 5` comes back whole, whereas
    // parse_expr gives it the range `5` in the Kinds test.
    EXPECT_EQ(print(fixture->tokens, item.value().variants[0].discriminant),
              norm(expr));
    EXPECT_EQ(item.value().variants[1].name_text, "B");

    // The same expression as an attribute value.
    std::string attr = std::string("#[a = ") + expr + "] struct S;";
    std::unique_ptr<ParseFixture> attr_fixture = parse_fixture(attr);
    Result<Item> attr_item = parse_item(attr_fixture->tokens);
    ASSERT_TRUE(attr_item.ok())
        << describe_error(*attr_fixture, attr_item.error());
    EXPECT_EQ(print(attr_fixture->tokens, attr_item.value().attrs[0].value),
              norm(expr));
  }
}

struct KindCase {
  const char* source;
  ExprKind kind;
  const char* range;    // the Expr's range
  // Empty for the other kinds, whose operand is not compared.
  const char* operand;  // kNeg, kParen, kInvisible
};

// The kind tells the outermost shape only, and the operand is one layer further in: `((-5))` is
// kParen with the operand `(-5)`, not kNeg. An operator, cast or call after the shape makes the
// whole kOther, so `-5` is kNeg but `-5 + 1` and `-1 as u8` are not. `(5,)` is a tuple, hence no
// kParen. An invisible group prints without delimiters, so its range and operand look the same.
TEST(ParseExprTest, Kinds) {
  const KindCase cases[] = {
      {"5", ExprKind::kLiteral, "5", ""},
      {"b'a'", ExprKind::kLiteral, "b'a'", ""},
      {"16u8", ExprKind::kLiteral, "16u8", ""},
      {"-5", ExprKind::kNeg, "-5", "5"},
      {"--5", ExprKind::kNeg, "--5", "-5"},
      {"-b'a'", ExprKind::kNeg, "-b'a'", "b'a'"},
      {"-(5)", ExprKind::kNeg, "-(5)", "(5)"},
      {"-x.y", ExprKind::kNeg, "-x.y", "x.y"},
      {"(5)", ExprKind::kParen, "(5)", "5"},
      {"((-5))", ExprKind::kParen, "((-5))", "(-5)"},
      {"$(5)", ExprKind::kInvisible, "5", "5"},
      {"$(-5)", ExprKind::kInvisible, "-5", "-5"},
      {"#[attr] 5", ExprKind::kLiteral, "5", ""},
      {"#[a] -5", ExprKind::kNeg, "-5", "5"},
      {"(5,)", ExprKind::kOther, "(5,)", ""},
      {"()", ExprKind::kOther, "()", ""},
      {"-5 + 1", ExprKind::kOther, "-5 + 1", ""},
      {"-1 as u8", ExprKind::kOther, "-1 as u8", ""},
      {"$(1) + 1", ExprKind::kOther, "1 + 1", ""},
      {"x", ExprKind::kOther, "x", ""},
      {"5.max(6)", ExprKind::kOther, "5.max(6)", ""},
      {"true", ExprKind::kOther, "true", ""},
      {"m!(5)", ExprKind::kOther, "m!(5)", ""},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.source);
    std::unique_ptr<ParseFixture> fixture = parse_fixture(c.source);
    Result<Expr> expr =
        parse_expr(fixture->tokens, fixture->tokens.all(), Span::call_site());
    ASSERT_TRUE(expr.ok()) << describe_error(*fixture, expr.error());
    EXPECT_EQ(expr.value().kind, c.kind);
    EXPECT_EQ(print(fixture->tokens, expr.value().range), norm(c.range));
    // `literal` is a token index, read here only when the kind says that there is a literal.
    if (c.kind == ExprKind::kLiteral) {
      EXPECT_EQ(fixture->tokens[expr.value().literal].kind,
                TokenKind::kLiteral);
    }
    if (c.kind == ExprKind::kNeg || c.kind == ExprKind::kParen ||
        c.kind == ExprKind::kInvisible) {
      EXPECT_EQ(print(fixture->tokens, expr.value().operand), norm(c.operand));
    }
  }
}

// The lexer splits `-5` into a minus and a literal, so this shape cannot come from source text and
// the buffer is built by hand. With no minus token of its own, the expression must be kLiteral
// rather than kNeg, and its index is that of the only token.
TEST(ParseExprTest, NegativeLiteralTokenIsALiteral) {
  // Macros can make one literal token whose text begins with '-'.
  TokenBuffer tokens;
  Token literal;
  literal.kind = TokenKind::kLiteral;
  literal.text = "-5";
  tokens.push_leaf(literal);
  tokens.mark_all_as_input();
  Result<Expr> expr = parse_expr(tokens, tokens.all(), Span::call_site());
  ASSERT_TRUE(expr.ok());
  EXPECT_EQ(expr.value().kind, ExprKind::kLiteral);
  EXPECT_EQ(expr.value().literal, TokenIndex(0));
}

// The expected text is line, column and message, with `site` for the call-site span passed to
// parse_expr, which marks the end of the whole input. Running out inside a visible group points to
// its closing delimiter instead, 1:8 for `S { a: }`. parse_expr must use up its range: in `1 2`
// the `1` is complete, so the `2` is refused. In `x as u8 << 1` the `<<` is not taken as a shift,
// so a type is expected at the `1`, column 12.
TEST(ParseExprTest, Refusals) {
  const char* cases[][2] = {
      {"", "site unexpected end of input, expected expression"},
      {"1 +", "site unexpected end of input, expected expression"},
      {"1 2", "1:3 unexpected token"},
      {"a < b < c", "1:7 comparison operators cannot be chained"},
      {"a == b != c", "1:8 comparison operators cannot be chained"},
      // As the compiler reads it, `<` after a cast's type opens generic
      // arguments.
      {"x as u8 < y", "site unexpected end of input, expected `,` or `>`"},
      {"x as u8 << 1", "1:12 expected type"},
      {"(1 2)", "1:4 expected `,`"},
      {"f(1 2)", "1:5 expected `,`"},
      {"[1; 2; 3]", "1:6 unexpected token"},
      {"x.", "site unexpected end of input, expected identifier or integer"},
      {"S { a: }", "1:8 unexpected end of input, expected expression"},
      {"S { 1 }", "1:7 unexpected end of input, expected `:`"},
      {"if x", "site unexpected end of input, expected `{`"},
      {"if x {} else 1", "1:14 expected `{` or `if`"},
      {"match x", "site unexpected end of input, expected `{`"},
      {"for x y {}", "1:7 expected `in`"},
      {"'a: x", "1:5 expected `loop`, `while`, `for` or a block"},
      {"|x", "site unexpected end of input, expected `,` or `|`"},
      {"|| -> u8 1", "1:10 expected `{`"},
      {"let = 1", "1:5 expected pattern"},
      {"let x 1", "1:7 expected `=`"},
      {"struct", "1:1 expected expression"},
      {"#[a]", "site unexpected end of input, expected expression"},
      {"#![a] 1", "1:1 an inner attribute is not permitted in this context"},
      {"=> 1", "1:1 expected expression"},
      {"a -> b", "1:3 unexpected token"},
      {"$(1 2)", "1:5 unexpected token"},
      {"$()", "site unexpected end of input, expected expression"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<ParseFixture> fixture = parse_fixture(c[0]);
    Result<Expr> expr =
        parse_expr(fixture->tokens, fixture->tokens.all(), Span::call_site());
    // A source that parses gives `(parsed)`, which matches no row, so the test fails readably and
    // error() is not called on a successful result.
    EXPECT_EQ(expr.ok() ? "(parsed)" : describe_error(*fixture, expr.error()),
              c[1])
        << c[0];
  }
}

}  // namespace
}  // namespace trelmo::testing
