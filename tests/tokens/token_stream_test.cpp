// The template builder: literal escaping, quote templates and concatenation.
#include "tokens/token_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "standalone/spelled_out.h"

namespace trelmo {
namespace {

// Exercises a stream that is a flat array: a group token is followed by its contents, and next()
// steps over them all. Streams are filled by chained builder calls, by quote, which puts other
// streams in place of `$0`, or by append. The tests then read text, kind, spacing and span by
// index.
TEST(TokenStreamTest, StringLiteralsEscapeWhatCannotStandRaw) {
  struct Case {
    std::string value;
    const char* literal;
  };
  // The length 9 keeps the zero byte and what follows it in the value. Control characters without
  // a short escape take two hex digits, while non-ASCII letters stay raw.
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\" \\ now", "\"say \\\"hi\\\" \\\\ now\""},
      {"a\rb\nc\td", "\"a\\rb\\nc\\td\""},
      {std::string("nul\0bell\x07", 9) + "\x7f", "\"nul\\x00bell\\x07\\x7f\""},
      {"größe", "\"größe\""},
  };
  for (const Case& c : cases) {
    TokenStream out;
    out.string_literal(c.value);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.text(out[0]), c.literal);
  }
}

TEST(TokenStreamTest, QuoteBuildsJointPunctuationGroupsAndSplices) {
  TokenStream name;
  name.ident("S", Span::of_token(4));
  TokenStream quoted;
  quote(quoted,
        "impl ::core::fmt::Debug for $0 { fn f(&self) -> Formatter<'_> {} }",
        {&name});
  // A quoted template holds runs of text as one token; spelled out, `impl` is at 0 and the first
  // `::` at 1 and 2.
  const TokenStream out = spelled_out(quoted);
  // `::` is ':' joint then ':' alone.
  EXPECT_EQ(out[1].punct, ':');
  EXPECT_EQ(out[1].spacing, Spacing::kJoint);
  EXPECT_EQ(out[2].spacing, Spacing::kAlone);
  uint32_t for_index = 0;
  while (out[for_index].kind != OutKind::kIdent ||
         out.text(out[for_index]) != "for") {
    ++for_index;
  }
  EXPECT_EQ(out.text(out[for_index + 1]), "S");
  EXPECT_EQ(out[for_index + 1].span, Span::of_token(4));
  const OutToken& body = out[for_index + 2];
  ASSERT_EQ(body.kind, OutKind::kGroup);
  EXPECT_EQ(body.delimiter, Delimiter::kBrace);
  EXPECT_EQ(out.next(for_index + 2), out.size());
}

// Between splices a template stays its own text, whole groups included; a
// group with a splice inside is a group, its text pieces around the splice.
TEST(TokenStreamTest, QuoteKeepsTheTemplateTextBetweenSplices) {
  TokenStream name;
  name.ident("S", Span::of_token(4));
  TokenStream out;
  quote(out, "impl Debug for $0 { fn f(&self) -> [u8; 2] { %x ; \"a { \" } }",
        {&name});
  // The seven are text, `S`, the outer braces, text, the inner braces, `x` and text. The brackets
  // in `[u8; 2]` hold no splice, so they stay inside the text at 3.
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0].kind, OutKind::kText);
  EXPECT_EQ(out.text(out[0]), "impl Debug for");
  EXPECT_EQ(out[1].kind, OutKind::kIdent);
  EXPECT_EQ(out[2].kind, OutKind::kGroup);
  EXPECT_EQ(out.next(2), 7u);
  EXPECT_EQ(out.text(out[3]), "fn f(&self) -> [u8; 2]");
  EXPECT_EQ(out[4].kind, OutKind::kGroup);
  EXPECT_EQ(out[5].span, Span::mixed_site());
  EXPECT_EQ(out.text(out[5]), "x");
  // A string's braces are no group's.
  EXPECT_EQ(out.text(out[6]), "; \"a { \"");
  EXPECT_EQ(out[6].span, Span::call_site());
}

TEST(TokenStreamTest, AppendRebasesTextAndKeepsGroupsWhole) {
  TokenStream a;
  a.ident("first");
  TokenStream b;
  uint32_t group = b.open_group(Delimiter::kParenthesis);
  b.ident("inner").literal("1");
  b.close_group(group);
  // In `b` the group is at 0 and ends at 3; behind the one token of `a` it must be at 1 and end at
  // 4.
  a.append(b);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a.text(a[0]), "first");
  EXPECT_EQ(a.next(1), 4u);
  EXPECT_EQ(a.text(a[2]), "inner");
  EXPECT_EQ(a.text(a[3]), "1");
  EXPECT_EQ(a.first_span(), Span::call_site());
}

TEST(TokenStreamTest, IntLiteralsAreOneTokenWithTheirSign) {
  TokenStream out;
  out.int_literal(Int128::signed_min()).int_literal(Int128::from_i64(-3));
  out.int_literal(Int128::signed_max());
  // The minimum's magnitude, 2^127, is one more than the signed maximum, so it cannot be negated
  // within the signed range.
  EXPECT_EQ(out.text(out[0]), "-170141183460469231731687303715884105728");
  EXPECT_EQ(out.text(out[1]), "-3");
  EXPECT_EQ(out.text(out[2]), "170141183460469231731687303715884105727");
}

}  // namespace
}  // namespace trelmo
