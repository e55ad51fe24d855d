// Literal values: string literals with escapes, raw strings and suffixes;
// integer literals in every radix, with their two overflow and digit errors.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "parser/parser.h"
#include "standalone/string_view_io.h"
#include "support/diagnostic_text.h"

namespace trelmo::testing {
namespace {

// Checks the parser's literal functions straight on text, with no lexer or fixture in between.
// Accepted texts are compared by decoded value, refused ones mostly by message or by the span
// passed in, which has to come back in the error. The `is_...` predicates are tested beside the
// value functions because the two may disagree: `-1` passes as an integer literal but has no
// value.
TEST(ParseLiteralTest, StringValues) {
  struct Case {
    const char* text;
    // A `std::string` because one row decodes to a value with a NUL in it; its length of 7 is
    // given explicitly, as a `const char*` would end at the NUL.
    std::string value;
    const char* suffix;
  };
  // A backslash before a line break drops the break and the whitespace after it. In `r##"a"#b"##`
  // the inner `"#` has one hash too few to close the string.
  const Case cases[] = {
      {R"("")", "", ""},
      {R"("plain")", "plain", ""},
      {R"("a\nb\rc\td")", "a\nb\rc\td", ""},
      {R"("\\ \0 \' \"")", std::string("\\ \0 ' \"", 7), ""},
      {R"("\x41\x7f")", "A\x7f", ""},
      {R"("\u{48}\u{e9}\u{20AC}\u{1F600}\u{1_F600}")",
       "H\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf0\x9f\x98\x80", ""},
      {"\"a\\\n   b\"", "ab", ""},
      {"\"a\\\r\n\t b\"", "ab", ""},
      {"\"line\nbreak\"", "line\nbreak", ""},
      {R"("x"suffix)", "x", "suffix"},
      {R"("x"_s1)", "x", "_s1"},
      {R"(r"raw \n")", "raw \\n", ""},
      {R"(r#"has "quotes""#)", "has \"quotes\"", ""},
      {R"(r##"a"#b"##)", "a\"#b", ""},
      {R"(r#"x"#sfx)", "x", "sfx"},
      {R"("é")", "\xc3\xa9", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(is_string_literal(c.text));
    Result<StringLiteral> literal =
        parse_string_literal(c.text, Span::of_token(3));
    ASSERT_TRUE(literal.ok()) << literal.error().first_text();
    EXPECT_EQ(std::string(literal.value().value.view()), c.value);
    EXPECT_EQ(literal.value().suffix, c.suffix);
  }
}

TEST(ParseLiteralTest, NotStringLiterals) {
  const char* not_strings[] = {
      "",          "x",      "1",      "'c'",        "b\"bytes\"",
      "br\"raw\"", "c\"c\"", "\"open", "r#\"open\"", "r#\"x\"##",
      "\"x\"1",    "\"x\"-", "\"\\\"",
  };
  // `r#"x"##` has one closing hash too many, and in `"\"` the backslash escapes the last quote,
  // leaving the string open.
  for (const char* text : not_strings) {
    EXPECT_FALSE(is_string_literal(text)) << text;
    Result<StringLiteral> literal = parse_string_literal(text, Span());
    EXPECT_FALSE(literal.ok()) << text;
  }
  // Well-formed quotes around escapes the language does not have.
  const char* bad_escapes[] = {
      R"("\q")",          R"("\x80")",     R"("\x4")",
      R"("\u{}")",        R"("\u{D800}")", R"("\u{110000}")",
      R"("\u{1234567}")", R"("\u41")",     R"("\u{_1}")",
  };
  for (const char* text : bad_escapes) {
    Result<StringLiteral> literal =
        parse_string_literal(text, Span::of_token(2));
    ASSERT_FALSE(literal.ok()) << text;
    EXPECT_EQ(literal.error().messages()[0].start, Span::of_token(2)) << text;
  }
}

TEST(ParseLiteralTest, IntegerValues) {
  struct Case {
    const char* text;
    uint64_t high;
    uint64_t low;
  };
  // The suffix doesn't limit the value, so `300u8` is 300. In `0x1f32` the `f32` is read as hex
  // digits; in `0xFF_ffi64` the digits stop at `i`. 18446744073709551616 is 2^64, hence a high
  // half of 1 and a low half of 0.
  const Case cases[] = {
      {"0", 0, 0},
      {"16", 0, 16},
      {"0x10", 0, 16},
      {"1_6", 0, 16},
      {"16u8", 0, 16},
      {"300u8", 0, 300},
      {"0o20", 0, 16},
      {"0b1_0000", 0, 16},
      {"0xFF_ffi64", 0, 0xffff},
      {"0x1f32", 0, 0x1f32},
      {"1__", 0, 1},
      {"18446744073709551616", 1, 0},
      {"340282366920938463463374607431768211455", ~uint64_t{0}, ~uint64_t{0}},
      {"0xffffffffffffffffffffffffffffffff", ~uint64_t{0}, ~uint64_t{0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(is_integer_literal(c.text));
    Result<Int128> value = integer_literal_value(c.text, Span());
    ASSERT_TRUE(value.ok()) << value.error().first_text();
    EXPECT_EQ(value.value(), Int128(c.high, c.low));
  }
}

TEST(ParseLiteralTest, IntegerErrors) {
  // The first two rows are both 2^128, one more than 128 bits hold.
  const std::pair<const char*, std::string> cases[] = {
      {"340282366920938463463374607431768211456",
       text_of(Diag::kNumberTooLarge)},
      {"0x1_0000_0000_0000_0000_0000_0000_0000_0000",
       text_of(Diag::kNumberTooLarge)},
      {"-1", text_of(Diag::kInvalidDigit)},
      {"-0x10", text_of(Diag::kInvalidDigit)},
      {"0b102", text_of(Diag::kInvalidDigit)},
      {"0o8", text_of(Diag::kInvalidDigit)},
      {"1.5", text_of(Diag::kInvalidDigit)},
  };
  for (const auto& c : cases) {
    Result<Int128> value = integer_literal_value(c.first, Span::of_token(7));
    ASSERT_FALSE(value.ok()) << c.first;
    EXPECT_EQ(value.error().first_text(), c.second) << c.first;
    EXPECT_EQ(value.error().messages()[0].start, Span::of_token(7));
    EXPECT_EQ(value.error().messages()[0].end, Span::of_token(7));
  }
  // A negative literal token is an integer literal whose value fails.
  EXPECT_TRUE(is_integer_literal("-1"));
  // `1f32` is refused here while `0x1f32` above is an integer, as `f` is no decimal digit. `0x`
  // and `0b_` have a prefix but no digits.
  const char* not_integers[] = {"",   "x",   "1.5", "1e3",   "1f32", "2.",
                                "0x", "0b_", "'a'", "\"1\"", "b'a'"};
  for (const char* text : not_integers) {
    EXPECT_FALSE(is_integer_literal(text)) << text;
  }
}

TEST(ParseLiteralTest, U32Values) {
  EXPECT_EQ(integer_literal_u32("4294967295", Span()).value(), 4294967295u);
  EXPECT_EQ(integer_literal_u32("0x10", Span()).value(), 16u);
  EXPECT_EQ(integer_literal_u32("16u32", Span()).value(), 16u);
  Result<uint32_t> big = integer_literal_u32("4294967296", Span::of_token(1));
  ASSERT_FALSE(big.ok());
  EXPECT_EQ(big.error().first_text(), text_of(Diag::kNumberTooLarge));
  EXPECT_EQ(big.error().messages()[0].start, Span::of_token(1));
  Result<uint32_t> huge =
      integer_literal_u32("999999999999999999999999999999999999999999", Span());
  // This number exceeds even 128 bits, and the message is the same as for 2^32, which fits there
  // but not in 32 bits.
  EXPECT_EQ(huge.error().first_text(), text_of(Diag::kNumberTooLarge));
  EXPECT_EQ(integer_literal_u32("-1", Span()).error().first_text(),
            text_of(Diag::kInvalidDigit));
}

}  // namespace
}  // namespace trelmo::testing
