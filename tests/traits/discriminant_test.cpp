// Enum discriminants: evaluating discriminant expressions, the variant walk
// with its wrapping, the lazy zero-variant search, and the tag type and
// twin enum of tagged enums.
#include "traits/discriminant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/lexer.h"
#include "parser/parser.h"
#include "standalone/string_view_io.h"
#include "support/derive_test.h"

namespace trelmo::testing {
namespace {

// The ends of the signed 128-bit range, 2^127 - 1 and -2^127, kept as text because results are
// compared in decimal form. kMin serves only as an expected result: written in a source, its
// digits after the minus would be 2^127, which is refused.
constexpr char kMax[] = "170141183460469231731687303715884105727";
constexpr char kMin[] = "-170141183460469231731687303715884105728";
const std::string kNotInteger = text_of(Diag::kNotAnInteger);
const std::string kTooLarge = text_of(Diag::kNumberTooLarge);

// A lexing failure is recorded but does not stop the caller, which still gets the Lexed back.
// ASSERT_TRUE is no option here, since it needs a function that returns void.
Lexed discriminant_lex(std::string_view source) {
  Lexed lexed;
  LexError error;
  EXPECT_TRUE(lex_source(source, &lexed, &error))
      << std::string(error.message.view());
  return lexed;
}

// The value of `expr` as signed decimal, or "error: MESSAGE @ START".
std::string evaluate(std::string_view expr) {
  Lexed lexed = discriminant_lex(expr);
  // The whole buffer is handed over as one expression, so tokens left after a valid literal
  // matter: `1 + 1` is an error and not 1.
  Result<Int128> value = parse_int_expr(lexed.tokens, lexed.tokens.all());
  if (value.ok()) return std::string(value.value().to_signed_decimal().view());
  // Only the first message is reported, with its start. The tests expect "site" where the error
  // belongs to the call site instead of a line and column in `expr`.
  const Message& message = value.error().messages()[0];
  return "error: " + std::string(message.text.view()) + " @ " +
         span_position(expr, message.start);
}

// Builds the same text as the error branch of evaluate(); the two formats have to change together
// or every refusal case fails.
std::string refused(const std::string& message, const char* at) {
  return std::string("error: ") + message + " @ " + at;
}

// Underscores drop out and a type suffix does not change the value, so `1_6` and `16u8` both give
// 16. Each minus negates once: `--5` goes from 5 to -5 and back to 5, while the three in `- - -5`
// end at -5.
TEST(DiscriminantTest, EvaluatesLiteralsAndNegation) {
  struct Case {
    const char* expr;
    std::string expected;
  };
  const Case cases[] = {
      {"0", "0"},
      {"5", "5"},
      {"0x10", "16"},
      {"0o17", "15"},
      {"0b101", "5"},
      {"1_6", "16"},
      {"16u8", "16"},
      // The suffix is not checked against the representation.
      {"300u8", "300"},
      {"0x7f", "127"},
      {"0xFF_i64", "255"},
      {"b'a'", "97"},
      {"b'\\n'", "10"},
      {"b'\\r'", "13"},
      {"b'\\t'", "9"},
      {"b'\\0'", "0"},
      {"b'\\\\'", "92"},
      {"b'\\''", "39"},
      {"b'\"'", "34"},
      {"b'\\\"'", "34"},
      {"b'\\x7f'", "127"},
      {"b'\\xFF'", "255"},
      {"-5", "-5"},
      {"--5", "5"},
      {"- - -5", "-5"},
      {"-0", "0"},
      {"-b'a'", "-97"},
      {"-0x10", "-16"},
      {kMax, kMax},
      {"-170141183460469231731687303715884105727",
       "-170141183460469231731687303715884105727"},
      {"0x7fff_ffff_ffff_ffff_ffff_ffff_ffff_ffff", kMax},
  };
  for (const Case& c : cases) {
    // All cases share one expectation below, so the trace is what tells which expression failed.
    SCOPED_TRACE(c.expr);
    EXPECT_EQ(evaluate(c.expr), c.expected);
  }
}

// Two kinds of refusal with different positions. A number that is too large is reported at its
// literal, so in `- -1701...` the column is 4, after both minus signs. An expression of the wrong
// form is reported at the call site, whichever token is at fault.
TEST(DiscriminantTest, RefusesOtherExpressions) {
  struct Case {
    const char* expr;
    std::string expected;
  };
  const std::string not_integer = refused(kNotInteger, "site");
  // The limits are tried on several sides: 2^127 is one past the signed maximum, in decimal and in
  // hex, 2^128 - 1 is the largest unsigned 128-bit value, and 2^128 needs more than 128 bits. All
  // get the same message, so a literal that overflows even the unsigned type must not wrap round
  // to a small number.
  const Case cases[] = {
      // 2^127 does not fit, not even as the operand of a minus.
      {"170141183460469231731687303715884105728", refused(kTooLarge, "1:1")},
      {"-170141183460469231731687303715884105728", refused(kTooLarge, "1:2")},
      {"- -170141183460469231731687303715884105728", refused(kTooLarge, "1:4")},
      {"0x8000_0000_0000_0000_0000_0000_0000_0000", refused(kTooLarge, "1:1")},
      {"340282366920938463463374607431768211455", refused(kTooLarge, "1:1")},
      {"340282366920938463463374607431768211456", refused(kTooLarge, "1:1")},
      {"(1)", not_integer},
      {"-(5)", not_integer},
      {"1 + 1", not_integer},
      {"-1 - 1", not_integer},
      {"X", not_integer},
      {"-X", not_integer},
      {"a::B", not_integer},
      {"'a'", not_integer},
      {"true", not_integer},
      {"1 as u8", not_integer},
      {"b'a' as i32", not_integer},
      {"m!()", not_integer},
      {"1.0", not_integer},
      {"1e3", not_integer},
      {"\"s\"", not_integer},
      {"b\"s\"", not_integer},
      {"{ 5 }", not_integer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    EXPECT_EQ(evaluate(c.expr), c.expected);
  }
}

TEST(DiscriminantTest, IgnoresAttributesOnTheExpression) {
  EXPECT_EQ(evaluate("#[allow(unused)] 7"), "7");
}

// What a macro hands over: `$e:expr` arrives in an invisible group, and a
// negative number can be one literal token.
TEST(DiscriminantTest, LooksThroughInvisibleGroups) {
  // The buffers below are built by hand, which allows a literal token whose text already holds a
  // minus. The texts passed in are string literals with static storage, so they stay valid even if
  // the token only refers to them.
  auto literal = [](std::string_view text) {
    Token token;
    token.kind = TokenKind::kLiteral;
    token.text = text;
    return token;
  };
  auto minus = [] {
    Token token;
    token.kind = TokenKind::kPunct;
    token.punct = '-';
    return token;
  };

  {
    // ⟦7⟧
    TokenBuffer buffer;
    // open_group returns the index that close_group needs. In each block the groups are closed
    // from the inside out, and the buffer is marked as input before it is parsed.
    uint32_t g = buffer.open_group(Delimiter::kNone, Span(), true);
    buffer.push_leaf(literal("7"));
    buffer.close_group(g);
    buffer.mark_all_as_input();
    Result<Int128> value = parse_int_expr(buffer, buffer.all());
    // Has to be an ASSERT: value() is read on the next line and is meaningful only after ok().
    ASSERT_TRUE(value.ok()) << value.error().first_text();
    EXPECT_EQ(value.value(), Int128::from_i64(7));
  }
  {
    // - ⟦⟦ -5 ⟧⟧ with the negative literal as one token.
    TokenBuffer buffer;
    buffer.push_leaf(minus());
    uint32_t outer = buffer.open_group(Delimiter::kNone, Span(), true);
    uint32_t inner = buffer.open_group(Delimiter::kNone, Span(), true);
    buffer.push_leaf(literal("-5"));
    buffer.close_group(inner);
    buffer.close_group(outer);
    buffer.mark_all_as_input();
    Result<Int128> value = parse_int_expr(buffer, buffer.all());
    ASSERT_TRUE(value.ok()) << value.error().first_text();
    // Two signs meet here: the separate minus negates the -5 inside the literal token, giving 5.
    // Losing either sign would give -5.
    EXPECT_EQ(value.value(), Int128::from_i64(5));
  }
  {
    // ⟦(5)⟧: the parentheses inside still count.
    TokenBuffer buffer;
    uint32_t g = buffer.open_group(Delimiter::kNone, Span(), true);
    // Same shape as the first block except for this delimiter. A kNone group is looked through, a
    // kParenthesis group is not, which agrees with the refusal of `(1)` written out in source.
    uint32_t paren = buffer.open_group(Delimiter::kParenthesis, Span(), true);
    buffer.push_leaf(literal("5"));
    buffer.close_group(paren);
    buffer.close_group(g);
    buffer.mark_all_as_input();
    Result<Int128> value = parse_int_expr(buffer, buffer.all());
    ASSERT_FALSE(value.ok());
    EXPECT_EQ(value.error().first_text(), kNotInteger);
  }
}

// The values the walk yields for an enum, space-separated; "error" for an
// error item.
std::string walk(std::string_view source) {
  Lexed lexed = discriminant_lex(source);
  Result<Item> item = parse_item(lexed.tokens);
  if (!item.ok())
    return "parse error: " + std::string(item.error().first_text());
  // The iterator takes the token buffer next to the variants because discriminant expressions are
  // evaluated from tokens as the walk reaches them.
  VariantDiscriminantIterator variants(lexed.tokens, item.value().variants);
  std::string out;
  const Variant* variant = nullptr;
  // Only a starting value to make the Result constructible; next() supplies the one that is read
  // in the loop.
  Result<Int128> value = Int128();
  // next() returning false means the variants have run out. An error arrives as an item with
  // `value` not ok, and the walk goes on after it, so `A = X, B` still yields B.
  while (variants.next(&variant, &value)) {
    if (!out.empty()) out += " ";
    out += std::string(variant->name_text) + "=";
    out += value.ok() ? std::string(value.value().to_signed_decimal().view())
                      : "error";
  }
  return out;
}

// An implicit variant is one more than the last good value, and the first one is 0. In `A = 3, B =
// X, C` the failed B leaves 3 in place, so C is 4; in `A = X, B` there is no good value yet, so B
// is 0. In the wrapping case C is the minimum plus one.
TEST(DiscriminantTest, WalksVariantsInOrder) {
  struct Case {
    std::string source;
    std::string expected;
  };
  const Case cases[] = {
      {"enum E {}", ""},
      {"enum E { A, B, C }", "A=0 B=1 C=2"},
      {"enum E { A = 5, B, C = -1, D }", "A=5 B=6 C=-1 D=0"},
      // Explicit discriminants of variants with fields count alike.
      {"enum E { A(u8) = 2, B { x: u8 }, C() }", "A=2 B=3 C=4"},
      // Attributes on variants are not looked at: every variant counts.
      {"enum E { #[cfg(any())] A, B }", "A=0 B=1"},
      // After the signed maximum an implicit variant wraps to the minimum.
      {std::string("enum E { A = ") + kMax + ", B, C }",
       std::string("A=") + kMax + " B=" + kMin +
           " C=" + "-170141183460469231731687303715884105727"},
      {"enum E { A = -1, B }", "A=-1 B=0"},
      // An error leaves `last` where it was.
      {"enum E { A = 3, B = X, C }", "A=3 B=error C=4"},
      {"enum E { A = X, B }", "A=error B=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(walk(c.source), c.expected);
  }
}

// The zero variant's name, "none", or the error's message.
std::string zero_variant_of(std::string_view source) {
  Lexed lexed = discriminant_lex(source);
  Result<Item> item = parse_item(lexed.tokens);
  if (!item.ok())
    return "parse error: " + std::string(item.error().first_text());
  // Three outcomes have to be told apart, in this order: an error, success with a null pointer
  // when no variant is zero, and success with a variant. The representation is a default one here,
  // while tag_of() passes the one parsed from the attributes.
  Result<const Variant*> zero = zero_variant(
      item.value(), evaluate_discriminants(item.value(), Representation()));
  if (!zero.ok()) return std::string(zero.error().first_text());
  if (zero.value() == nullptr) return "none";
  // The name is copied into a string while `item` and `lexed` are still alive.
  return std::string(zero.value()->name_text);
}

// The search stops at whichever comes first, a zero or an error. `A = 0, B = X` gives A because X
// is not reached, but `A = X, B = 0` gives the error although a zero follows. Zeros may be
// implicit: with 5, 6, -1, 0 the match is D.
TEST(DiscriminantTest, FindsTheFirstZeroVariantLazily) {
  struct Case {
    const char* source;
    std::string expected;
  };
  const Case cases[] = {
      {"enum E { A, B }", "A"},
      {"enum E { A = 5, B, C = -1, D }", "D"},
      {"enum E { A = 1, B = 0 }", "B"},
      {"enum E { A = 1, B = 2 }", "none"},
      {"enum E {}", "none"},
      // The first of two zero variants.
      {"enum E { A = 1, B = 0, C = -1, D }", "B"},
      // Nothing after the zero variant is evaluated.
      {"enum E { A = 0, B = X }", "A"},
      {"enum E { A = 0, B = 1 + 1, C = (2) }", "A"},
      {"enum E { A = X, B = 0 }", kNotInteger},
      {"enum E { A = 1, B = 170141183460469231731687303715884105728 }",
       kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(zero_variant_of(c.source), c.expected);
  }
}

// On failure only `error` is filled. On success `error` is empty, and `items` may be empty too,
// when the tag type needs no twin enum.
struct TagResult {
  std::string tag_type;
  std::string items;
  std::string error;
};

// Runs the steps in the order they depend on each other: the item gives the attributes, these give
// the representation, and both go into the evaluation and into enum_tag. The first failing step
// ends it with its message.
TagResult tag_of(std::string_view source, const TokenStream& crate_path) {
  Lexed lexed = discriminant_lex(source);
  Result<Item> item = parse_item(lexed.tokens);
  if (!item.ok()) return {"", "", std::string(item.error().first_text())};
  Result<Representation> repr = get_repr(lexed.tokens, item.value().attrs);
  if (!repr.ok()) return {"", "", std::string(repr.error().first_text())};
  EnumDiscriminant tag =
      enum_tag(item.value(), repr.value(),
               evaluate_discriminants(item.value(), repr.value()), crate_path);
  return {stream_tokens(tag.tag_type, lexed.tokens),
          stream_tokens(tag.supporting_items, lexed.tokens), ""};
}

// Has to spell the same path as the default `crate_path` of sized_tag(), or the TagTypes cases no
// longer match.
TokenStream default_crate() {
  TokenStream path;
  path.punct("::");
  path.ident("trelmo");
  return path;
}

// The expected tag type for repr(C), where no integer type is named: a byte array as long as
// `size_type` selects the integer through EnumTagIntegerBytes. `size_type` is the enum itself or
// its twin, and `integer` is the associated type, "Integer" or "Unsigned".
std::string sized_tag(const std::string& size_type,
                      const std::string& crate_path = "::trelmo",
                      const std::string& integer = "Integer") {
  return tokens_of("<[::core::primitive::u8; ::core::mem::size_of::<" +
                   size_type + ">()] as " + crate_path +
                   "::derive::EnumTagIntegerBytes>::" + integer);
}

// With an integer representation the tag type is that integer, fields or not, and no twin is made.
// For repr(C) the values decide the sign: 0x8000_0000 is 2147483648, one past the largest 32-bit
// int, so it asks for Unsigned, but a -1 beside it brings back Integer.
TEST(DiscriminantTest, TagTypes) {
  struct Case {
    const char* source;
    std::string tag_type;
    std::string items;
  };
  const Case cases[] = {
      {"#[repr(u8)] enum E { A, B(u32) }", tokens_of("::core::primitive::u8"),
       ""},
      {"#[repr(C, u16)] enum E { A }", tokens_of("::core::primitive::u16"), ""},
      {"#[repr(i128)] #[repr(align(4))] enum E { A }",
       tokens_of("::core::primitive::i128"), ""},
      // A fieldless repr(C) enum is as large as its tag.
      {"#[repr(C)] enum E { A, B }", sized_tag("E"), ""},
      {"#[repr(C)] enum E<T> { A, B }", sized_tag("E"), ""},
      // The compiler makes the tag unsigned when no value is negative and
      // one does not fit an `int`.
      {"#[repr(C)] enum E { A = 0x8000_0000 }",
       sized_tag("E", "::trelmo", "Unsigned"), ""},
      {"#[repr(C)] enum E { A = -1, B = 0x8000_0000 }", sized_tag("E"), ""},
      {"#[repr(C)] enum E { A = 0x7fff_ffff }", sized_tag("E"), ""},
      // An alignment makes the enum larger than its tag: the twin, which has
      // none, gives the tag's size.
      {"#[repr(C, align(8))] enum E { A }", sized_tag("EDiscriminant"),
       tokens_of("#[repr(C)] #[allow(dead_code)] enum EDiscriminant { A, }")},
      // With fields, even empty lists, the twin enum gives the tag's size.
      {"#[repr(C)] enum E { A, B() }", sized_tag("EDiscriminant"),
       tokens_of(
           "#[repr(C)] #[allow(dead_code)] enum EDiscriminant { A, B, }")},
      {"#[repr(C)] enum E { A {} }", sized_tag("EDiscriminant"),
       tokens_of("#[repr(C)] #[allow(dead_code)] enum EDiscriminant { A, }")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    TagResult result = tag_of(c.source, default_crate());
    // Compared first so that a failed parse shows its message before the mismatched empty strings.
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.tag_type, c.tag_type);
    EXPECT_EQ(result.items, c.items);
  }

  // A path of two segments without a leading `::` shows that the caller's path is used as given.
  TokenStream other;
  other.ident("other");
  other.punct("::");
  other.ident("path");
  EXPECT_EQ(tag_of("#[repr(C)] enum E { A }", other).tag_type,
            sized_tag("E", "other::path"));
  EXPECT_EQ(
      tag_of("#[repr(C)] #[repr(u8)] enum E { A }", default_crate()).error,
      text_of(Diag::kConflictingRepr));
}

// The size type carries the span of the enum's name; the rest of the tag
// type is at the call site.
TEST(DiscriminantTest, TagTypeSpans) {
  // Both sources begin with the same 16 characters, so the enum's name is at column 17 in each.
  // The first takes its size from the enum itself, the second from the twin.
  for (const char* source :
       {"#[repr(C)] enum E { A }", "#[repr(C)] enum E { A(u8) }"}) {
    SCOPED_TRACE(source);
    Lexed lexed = discriminant_lex(source);
    Result<Item> item = parse_item(lexed.tokens);
    ASSERT_TRUE(item.ok());
    Result<Representation> repr = get_repr(lexed.tokens, item.value().attrs);
    ASSERT_TRUE(repr.ok());
    EnumDiscriminant tag = enum_tag(
        item.value(), repr.value(),
        evaluate_discriminants(item.value(), repr.value()), default_crate());
    const TokenStream& tag_type = tag.tag_type;
    int named = 0;
    for (uint32_t i = 0; i < tag_type.size(); ++i) {
      const OutToken& token = tag_type[i];
      // The enum's own name appears as a token copied from the input, whereas the twin's name is a
      // new identifier and is recognised by its text.
      bool is_size_type = token.kind == OutKind::kCopy ||
                          (token.kind == OutKind::kIdent &&
                           tag_type.text(token) == "EDiscriminant");
      if (is_size_type) {
        ++named;
        EXPECT_EQ(span_position(source, token.span), "1:17");
      } else {
        EXPECT_TRUE(token.span.is_call_site()) << i;
      }
    }
    // Without this count the loop would also pass if no token were taken for the size type.
    EXPECT_EQ(named, 1);
  }
}

// The twin enum's text, or the error with its start.
std::string twin_of(std::string_view source) {
  Lexed lexed = discriminant_lex(source);
  Result<Item> item = parse_item(lexed.tokens);
  if (!item.ok())
    return "parse error: " + std::string(item.error().first_text());
  Result<Representation> repr = get_repr(lexed.tokens, item.value().attrs);
  if (!repr.ok()) {
    const Message& message = repr.error().messages()[0];
    return "error: " + std::string(message.text.view()) + " @ " +
           span_position(source, message.start);
  }
  // No evaluated discriminants are passed in: the twin repeats the expressions as tokens. That is
  // why `1 + 1`, which parse_int_expr refuses, can still appear on it.
  return stream_tokens(generate_enum_discriminant(item.value(), repr.value()),
                       lexed.tokens);
}

// The twin's name is the enum's name plus "Discriminant", without a raw prefix: `r#match` becomes
// `matchDiscriminant`. In the last case the duplicate hint is reported at column 14, the comma
// after `i8`, and not at `i8` itself.
TEST(DiscriminantTest, TwinEnums) {
  struct Case {
    const char* source;
    std::string expected;
  };
  const Case cases[] = {
      // The C of `C, u8` is not carried over; attributes and discriminant
      // expressions are, as written.
      {"#[repr(C, u8)] enum E { #[doc = \"x\"] A(u8) = 3, B { b: u16 } }",
       tokens_of("#[repr(u8)] #[allow(dead_code)] enum EDiscriminant { "
                 "#[doc = \"x\"] A = 3, B, }")},
      // Helper attributes of other derives would not resolve on the twin,
      // which carries no derive; attributes of the language and of tools do.
      {"#[repr(u8)] enum E { #[default] #[zeroable(bound = \"\")] "
       "#[allow(unused)] #[deprecated] #[rustfmt::skip] #[doc = \"d\"] A, "
       "B(u8) }",
       tokens_of("#[repr(u8)] #[allow(dead_code)] enum EDiscriminant { "
                 "#[allow(unused)] #[deprecated] #[rustfmt::skip] "
                 "#[doc = \"d\"] A, B, }")},
      {"#[repr(C)] enum E { A = 1 + 1, B(u8) }",
       tokens_of("#[repr(C)] #[allow(dead_code)] enum EDiscriminant { "
                 "A = 1 + 1, B, }")},
      // Neither packing, alignment, visibility nor generics go to the twin.
      {"#[repr(i32, align(8))] pub enum E<T> { A(T) = -1 }",
       tokens_of("#[repr(i32)] #[allow(dead_code)] enum EDiscriminant { "
                 "A = -1, }")},
      {"#[repr(u8)] enum r#match { A }",
       tokens_of("#[repr(u8)] #[allow(dead_code)] enum matchDiscriminant { "
                 "A, }")},
      {"#[repr(u8)] enum E {}",
       tokens_of("#[repr(u8)] #[allow(dead_code)] enum EDiscriminant {}")},
      {"#[repr(u8, i8,)] enum E { A }",
       "error: duplicate representation hint @ 1:14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(twin_of(c.source), c.expected);
  }
}

TEST(DiscriminantTest, TwinNameHasTheSpanOfTheEnumName) {
  // The name Tag starts at column 18, the position the generated name must carry although its text
  // differs from the source.
  const char source[] = "#[repr(u8)] enum Tag { A(u8) }";
  Lexed lexed = discriminant_lex(source);
  Result<Item> item = parse_item(lexed.tokens);
  ASSERT_TRUE(item.ok());
  Result<Representation> repr = get_repr(lexed.tokens, item.value().attrs);
  ASSERT_TRUE(repr.ok());
  TokenStream tokens = generate_enum_discriminant(item.value(), repr.value());
  // Guards against a loop that matches nothing, which would otherwise pass without checking a
  // span.
  bool found = false;
  for (uint32_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == OutKind::kIdent &&
        tokens.text(tokens[i]) == "TagDiscriminant") {
      found = true;
      EXPECT_EQ(span_position(source, tokens[i].span), "1:18");
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace trelmo::testing
