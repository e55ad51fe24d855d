// The type grammar: every form finds its exact extent as a field type, and
// whole-range type and path parsing refuse what is not one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "parser/parse_fixture.h"
#include "parser/parser.h"

namespace trelmo::testing {
namespace {

// Written as field types followed by another field, so that a type that
// ends too early or too late shows.
const char* const kTypes[] = {
    "u8",
    "::std::vec::Vec<u8>",
    "a::b<T, 'a, 3, {N}, -1, 'x', true, Item = u8, Item: Copy + 'a>",
    "Vec<Vec<Vec<u8>>>",
    "Tr<Assoc<'a> = u8, N = 3, M = { 1 }>",
    "a::b::<T>::c",
    "HashMap<K, V, >",
    "Box<dyn Fn(A, B) -> C + Send + 'a>",
    "Fn() -> u8",
    "FnMut(&u8,)",
    "<T as Tr>::X",
    "<T>::X::Y",
    "<Vec<T> as IntoIterator>::Item",
    "<<T as A>::B as C<D>>::E",
    "&'a mut T",
    "&&T",
    "&mut &'static str",
    "*const T",
    "*mut *const [u8]",
    "[T; 4]",
    "[u8; N * 2]",
    "[T; { N + 1 }]",
    "[u8; size_of::<u32>()]",
    "[[u8; 2]; 3]",
    "[T]",
    "()",
    "(T,)",
    "(T)",
    "(A, B, (C, D))",
    "!",
    "_",
    "fn()",
    "unsafe extern \"C\" fn(u8, ...) -> u8",
    "extern fn(x: u8)",
    "for<'a> fn(&'a u8)",
    "fn(x: u8, _: u16) -> fn() -> u8",
    "Option<fn(u8) -> u8>",
    "dyn Tr + Send + 'a",
    "dyn for<'a> Fn(&'a u8)",
    "impl Tr + use<'a, T>",
    "impl Fn(u8) -> u8 + Clone",
    "impl ?Sized + Tr",
    "Tr + Send",
    "for<'a> Tr<'a> + Send",
    "(dyn Tr + Send)",
    "&(dyn Tr + Send)",
    "(Tr) + Send",
    "m!(a, b)",
    "m![x]",
    "m::n! { y }",
    "Self",
    "Self::Assoc",
    "crate::X",
    "super::super::X",
    "self::X",
    "$crate::X<u8>",
    "r#type::X",
    "PhantomData<&'static str>",
    "Foo<{ N }, 'static, -5>",
    "$(Vec<u8>)",
    "$(T)::Assoc",
    "Vec<$(u8)>",
    "Foo<$(3)>",
};

// Checks each table entry in three settings: as a named field, as a tuple field and as a whole
// token range. In both structs the second field `u8` is the probe. A type read too short leaves
// tokens where the comma should be and the item fails to parse, while one read too far takes the
// comma with it and the field count is no longer 2.
TEST(ParseTypeTest, ExtentsAsFieldTypes) {
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    std::string named = std::string("struct S { a: ") + type + ", b: u8 }";
    std::unique_ptr<ParseFixture> fixture = parse_fixture(named);
    Result<Item> item = parse_item(fixture->tokens);
    // ASSERT guards the value() calls below. It also leaves the test function, so the first entry
    // that fails to parse hides the entries after it; the trace above names which one it was.
    ASSERT_TRUE(item.ok()) << describe_error(*fixture, item.error());
    ASSERT_EQ(item.value().fields.list.size(), 2u);
    // The printed extent is compared with norm(type) rather than the raw entry, so entries can
    // keep ordinary Rust spacing.
    EXPECT_EQ(print(fixture->tokens, item.value().fields.list[0].ty),
              norm(type));
    EXPECT_EQ(print(fixture->tokens, item.value().fields.list[1].ty), "u8");

    // In a tuple struct the type starts right after the parenthesis, with no name and colon to
    // announce it, so each form must also be recognised from its own first token.
    std::string tuple = std::string("struct S(") + type + ", u8);";
    std::unique_ptr<ParseFixture> tuple_fixture = parse_fixture(tuple);
    Result<Item> tuple_item = parse_item(tuple_fixture->tokens);
    ASSERT_TRUE(tuple_item.ok())
        << describe_error(*tuple_fixture, tuple_item.error());
    ASSERT_EQ(tuple_item.value().fields.list.size(), 2u);
    EXPECT_EQ(
        print(tuple_fixture->tokens, tuple_item.value().fields.list[0].ty),
        norm(type));

    // With nothing after the type, the reader has to cope with running out of tokens at the point
    // where the field cases had a comma.
    std::unique_ptr<ParseFixture> whole = parse_fixture(type);
    Result<TokenRange> range =
        parse_type(whole->tokens, whole->tokens.all(), Span::call_site());
    ASSERT_TRUE(range.ok()) << describe_error(*whole, range.error());
    // Ranges count nested tokens, and a closing delimiter has no entry of its own. `(A, B, (C,
    // D))` is one group at the top level but holds nine entries, so its range must end at 9.
    EXPECT_EQ(range.value().end, whole->tokens.size());
  }
}

TEST(ParseTypeTest, PlusBindsOnlyWhereTheGrammarAllowsIt) {
  // Behind `&`, `*const`, a cast and a fn return type, `+` ends the type.
  const char* cases[][2] = {
      {"struct S { a: &dyn A + B }", "1:22 expected `,`"},
      {"struct S { a: *const dyn A + B }", "1:28 expected `,`"},
      {"struct S { a: fn() -> dyn A + B }", "1:29 expected `,`"},
      {"enum E { A = x as u8 + 1 }", "(parsed)"},
  };
  // The first three cases fail exactly at the `+`: in `struct S { a: &dyn A + B }` the type ends
  // after `A`, and column 22 is the `+`, where the field list wants a comma. In the enum case the
  // `+` that the cast's type leaves behind carries on the discriminant expression, so the item
  // parses.
  for (const auto& c : cases) {
    std::unique_ptr<ParseFixture> fixture = parse_fixture(c[0]);
    Result<Item> item = parse_item(fixture->tokens);
    EXPECT_EQ(item.ok() ? "(parsed)" : describe_error(*fixture, item.error()),
              c[1])
        << c[0];
  }
}

// Where the input runs out decides the reported position. At the end of the whole range the error
// takes the end span given to parse_type, shown as `site`. Inside a group it takes the closing
// delimiter, so `[u8; ]` reports column 6, the `]`. Tokens left over after a complete type are
// refused at the first of them: `Vec<u8>>` ends its type at column 7 and reports the second `>` at
// column 8.
TEST(ParseTypeTest, Refusals) {
  const char* cases[][2] = {
      {"", "site unexpected end of input, expected type"},
      {"u8 u16", "1:4 unexpected token"},
      {"Vec<u8", "site unexpected end of input, expected `,` or `>`"},
      {"Vec<u8;>", "1:7 expected `,` or `>`"},
      {"&", "site unexpected end of input, expected type"},
      {"*u8", "1:2 expected `const` or `mut`"},
      {"[u8; ]", "1:6 unexpected end of input, expected expression"},
      {"[u8 4]", "1:5 unexpected token"},
      {"(u8 u16)", "1:5 expected `,`"},
      {"fn", "site unexpected end of input, expected `(`"},
      {"unsafe u8", "1:8 expected `fn`"},
      {"fn(u8 u16)", "1:7 expected `,`"},
      {"Fn() ->", "site unexpected end of input, expected type"},
      {"dyn", "site unexpected end of input, expected trait bound"},
      {"impl 'a +", "(parsed)"},
      {"<T as Tr>", "site unexpected end of input, expected `::`"},
      {"<T as Tr>::", "site unexpected end of input, expected identifier"},
      {"a::", "1:2 unexpected token"},
      {"struct", "1:1 expected type"},
      {"1", "1:1 expected type"},
      {"'a", "1:1 expected type"},
      {"for<'a>", "site unexpected end of input, expected trait bound"},
      {"Vec<u8>>", "1:8 unexpected token"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<ParseFixture> fixture = parse_fixture(c[0]);
    Result<TokenRange> range =
        parse_type(fixture->tokens, fixture->tokens.all(), Span::call_site());
    // An accepted input becomes the text `(parsed)`, so one table can hold both outcomes; `impl 'a
    // +` is there because a trailing `+` after a bound is allowed.
    EXPECT_EQ(range.ok() ? "(parsed)" : describe_error(*fixture, range.error()),
              c[1])
        << c[0];
  }
}

// Paths are narrower than types: `<T as Tr>::X` parses as a type in the table above, yet is
// refused here at its first token. As with types, a trailing `::` is not taken into the path, so
// `a::` reports the leftover at column 2.
TEST(ParseTypeTest, TypePaths) {
  const char* cases[][2] = {
      {"trelmo", "(parsed)"},
      {"::trelmo", "(parsed)"},
      {"other::path", "(parsed)"},
      {"crate::x::Y<T>", "(parsed)"},
      {"$crate::inner", "(parsed)"},
      {"", "site unexpected end of input, expected path"},
      {"1", "1:1 expected identifier"},
      {"a b", "1:3 unexpected token"},
      {"a::", "1:2 unexpected token"},
      {"<T as Tr>::X", "1:1 expected path"},
      {"&u8", "1:1 expected identifier"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<ParseFixture> fixture = parse_fixture(c[0]);
    Result<TokenRange> range = parse_type_path(
        fixture->tokens, fixture->tokens.all(), Span::call_site());
    EXPECT_EQ(range.ok() ? "(parsed)" : describe_error(*fixture, range.error()),
              c[1])
        << c[0];
  }
}

// One cursor runs through the whole text, so the steps depend on their order: a reader that stops
// a token early or late makes the checks after it fail.
TEST(ParseTypeTest, CursorLevelReadersStopAfterTheirNode) {
  std::unique_ptr<ParseFixture> fixture =
      parse_fixture("Vec<u8>, crate::a::b = 1 + 2, rest");
  const TokenBuffer& tokens = fixture->tokens;
  Cursor cursor = Cursor::over(tokens, tokens.all(), Span::call_site());
  Result<TokenRange> type = parse_type_at(cursor);
  ASSERT_TRUE(type.ok());
  EXPECT_EQ(print(tokens, type.value()), norm("Vec<u8>"));
  // Peeking leaves the cursor in place, so the same comma is still there to be consumed two lines
  // down.
  EXPECT_TRUE(peek_punct(cursor, ","));
  EXPECT_FALSE(peek_punct(cursor, "::"));
  EXPECT_TRUE(consume_punct(cursor, ","));
  Result<TokenRange> path = parse_meta_path_at(cursor);
  ASSERT_TRUE(path.ok());
  EXPECT_EQ(print(tokens, path.value()), norm("crate::a::b"));
  // A consume that does not match must not move the cursor, or the single `=` would be gone for
  // the next line.
  EXPECT_FALSE(consume_punct(cursor, "=="));
  EXPECT_TRUE(consume_punct(cursor, "="));
  Result<TokenRange> expr = parse_expr_at(cursor);
  ASSERT_TRUE(expr.ok());
  EXPECT_EQ(print(tokens, expr.value()), norm("1 + 2"));
  EXPECT_TRUE(consume_punct(cursor, ","));
  EXPECT_FALSE(cursor.at_end());

  // Errors at the end of a cursor point at its end span with the prefix.
  Cursor at_end = Cursor::over(tokens, TokenRange{tokens.size(), tokens.size()},
                               Span::of_token(0));
  // This cursor covers an empty range, so it is at its end from the start. Its end span is token 0
  // instead of the call site, which lets the check below tell that the span given to the cursor is
  // the one used.
  Error error = expected_at(at_end, "thing");
  EXPECT_EQ(error.first_text(), "unexpected end of input, expected thing");
  EXPECT_EQ(error.messages()[0].start, Span::of_token(0));
  Error here = expected_at(cursor, "thing");
  EXPECT_EQ(here.first_text(), "expected thing");
  // The first cursor now stands on `rest`, which starts at column 31, so the message has no
  // end-of-input prefix and points at that token.
  EXPECT_EQ(fixture_position(*fixture, here.messages()[0].start), "1:31");
}

}  // namespace
}  // namespace trelmo::testing
