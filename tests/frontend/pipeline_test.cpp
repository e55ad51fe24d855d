// The derive pipeline through AnyBitPattern: crate paths and their errors,
// default bounds on mixed generics, output order, and the compile-error form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/derive_test.h"
#include "support/expected_items.h"

namespace trelmo::testing {
namespace {

// Feeds small Rust items to the derives and compares the whole result, either the expansion as
// tokens or the compile errors with their positions. Expected expansions are put together from
// helpers in the order the derive emits them: one assertion per struct field, then the
// AnyBitPattern impl, then the Zeroable impl. Because the comparison is of the full output, an
// extra, missing or reordered piece fails a case. The closing test uses no source at all: it
// builds an error by hand and inspects the tokens it turns into. The tests share no state and can
// run in any order.
struct ExpansionCase {
  const char* source;
  const char* expected;
};

// The field assertion of `a: «ty»` for a non-generic item.
std::string abp_field(const std::string& crate_path, const std::string& ty) {
  // The trait path is built from the crate path, so an override that reached the impls but not the
  // assertions would fail the comparison.
  return field_assertion(crate_path + "::AnyBitPattern", ty);
}

// Covers items without generics only; cases with parameters spell out their own impls. The name is
// pasted as given, so a raw name such as `r#match` must keep its prefix.
std::string impls(const std::string& crate_path, const std::string& name) {
  return "#[automatically_derived] unsafe impl " + crate_path +
         "::AnyBitPattern for " + name +
         " {} #[automatically_derived] unsafe impl " + crate_path +
         "::Zeroable for " + name + " {}";
}

// The last `crate` value wins, whether repeated across attributes or within one. An empty list, an
// unrelated word or an attribute reached through another path leaves the default `::trelmo`. Most
// cases use a unit struct, which has no field assertions, so the expected text is the two impls
// alone.
TEST(PipelineTest, CratePathForms) {
  const std::string a = abp_field("::trelmo", "u8");
  struct Case {
    const char* source;
    std::string expected;
  };
  const Case cases[] = {
      {"struct S { a: u8 }", a + impls("::trelmo", "S")},
      {"#[trelmo(crate = \"other::path\")] struct S { a: u8 }",
       abp_field("other::path", "u8") + impls("other::path", "S")},
      {"#[trelmo(crate = \"::x\")] struct S;", impls("::x", "S")},
      {"#[trelmo(crate = \"a\")] #[trelmo(crate = \"b\")] struct S;",
       impls("b", "S")},
      {"#[trelmo(crate = \"a\", crate = \"b\")] struct S;", impls("b", "S")},
      {"#[trelmo()] struct S;", impls("::trelmo", "S")},
      {"#[trelmo(other)] struct S;", impls("::trelmo", "S")},
      {"#[trelmo(other, crate = \"x\",)] struct S;", impls("x", "S")},
      {"#[trelmo(crate = r\"raw::path\")] struct S;", impls("raw::path", "S")},
      {"#[other::trelmo(crate = \"x\")] struct S;", impls("::trelmo", "S")},
      {"#[trelmo(crate = \"a::b<u8>\")] struct S;", impls("a::b<u8>", "S")},
  };
  for (const Case& c : cases) {
    // The cases share one expectation, so the trace tells which source failed.
    SCOPED_TRACE(c.source);
    EXPECT_EQ(expand_tokens(DeriveKind::AnyBitPattern, c.source),
              tokens_of(c.expected));
  }
}

// A bad value is expected at "site", while a malformed list is expected at the column of the
// offending token: in `#[trelmo(other = 1)]` that is the `=` in column 16, and in
// `#[trelmo(crate)]` the closing parenthesis in column 15.
TEST(PipelineTest, CratePathErrors) {
  // Only where they start is checked.
  const ErrorCase cases[] = {
      {"#[trelmo(crate = 5)] struct S;", text_of(Diag::kCratePathNotAString),
       "site", ""},
      {"#[trelmo(crate = \"1\")] struct S;",
       text_of(Diag::kCratePathNotAPath, "1"), "site", ""},
      {"#[trelmo(crate = \"a b\")] struct S;",
       text_of(Diag::kCratePathNotAPath, "a b"), "site", ""},
      {"#[trelmo(crate = \"x\"suffix)] struct S;",
       text_of(Diag::kCratePathSuffix, "suffix"), "site", ""},
      {"#[trelmo(other = 1)] struct S;", "expected `,`", "1:16", ""},
      {"#[trelmo(crate)] struct S;", "unexpected end of input, expected `=`",
       "1:15", ""},
      {"#[trelmo] struct S;", text_of(Diag::kAttributeNeedsArguments, "trelmo"),
       "1:3", ""},
      {"#[trelmo = \"x\"] struct S;",
       text_of(Diag::kAttributeNeedsParentheses, "trelmo"), "1:10", ""},
      // A malformed crate path comes before anything the trait checks.
      {"#[trelmo(crate = 5)] enum E { A }", text_of(Diag::kCratePathNotAString),
       "site", ""},
  };
  expect_each_error(DeriveKind::AnyBitPattern, cases);
}

// The user's predicates stay first and the added bounds follow; lifetimes and const parameters get
// none. The Zeroable impl is bounded by AnyBitPattern too, so both impls have the same where
// clause. Defaults have to go because Rust does not allow them in an impl's parameter list.
TEST(PipelineTest, DefaultBoundsOnMixedGenerics) {
  EXPECT_EQ(
      expand_tokens(DeriveKind::AnyBitPattern,
                    "struct G<'a, T: Copy, const N: usize> where T: Clone;"),
      tokens_of(
          "#[automatically_derived] unsafe impl<'a, T: Copy, const N: usize> "
          "::trelmo::AnyBitPattern for G<'a, T, N> "
          "where T: Clone, T: ::trelmo::AnyBitPattern {} "
          "#[automatically_derived] unsafe impl<'a, T: Copy, const N: usize> "
          "::trelmo::Zeroable "
          "for G<'a, T, N> where T: Clone, T: ::trelmo::AnyBitPattern "
          "{}"));
  // Defaults are dropped from both generics lists; every type parameter is
  // bounded, in declaration order.
  EXPECT_EQ(
      expand_tokens(DeriveKind::AnyBitPattern,
                    "struct D<A, B: ?Sized = u8, const N: usize = 3>;"),
      tokens_of(
          "#[automatically_derived] unsafe impl<A, B: ?Sized, const N: usize> "
          "::trelmo::AnyBitPattern for D<A, B, N> where "
          "A: ::trelmo::AnyBitPattern, B: ::trelmo::AnyBitPattern {} "
          "#[automatically_derived] unsafe impl<A, B: ?Sized, const N: usize> "
          "::trelmo::Zeroable "
          "for D<A, B, N> where A: ::trelmo::AnyBitPattern, "
          "B: ::trelmo::AnyBitPattern {}"));
}

// Struct fields are asserted in declaration order, whatever their type, while a union gets no
// assertions. For a generic struct the assertion also needs the parameter list, the self type and
// the where clause, since the field type names `T`.
TEST(PipelineTest, AnyBitPatternShapes) {
  const std::string abp = "::trelmo::AnyBitPattern";
  struct Case {
    const char* source;
    std::string expected;
  };
  const Case cases[] = {
      {"struct U;", impls("::trelmo", "U")},
      {"pub struct E {}", impls("::trelmo", "E")},
      {"struct S(u8, f32);", abp_field("::trelmo", "u8") +
                                 abp_field("::trelmo", "f32") +
                                 impls("::trelmo", "S")},
      {"struct S { a: &'static [u8; 4], b: crate::X }",
       abp_field("::trelmo", "&'static [u8; 4]") +
           abp_field("::trelmo", "crate::X") + impls("::trelmo", "S")},
      {"union U { a: u32, b: f32 }", impls("::trelmo", "U")},
      {"struct r#match { a: u8 }",
       abp_field("::trelmo", "u8") + impls("::trelmo", "r#match")},
      {"struct S<T> { a: T }",
       field_assertion(abp, "T", {"<T>", "S<T>", "where T: " + abp}) +
           "#[automatically_derived] unsafe impl<T> " + abp +
           " for S<T> where T: " + abp +
           " {} #[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for "
           "S<T> where T: " +
           abp + " {}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(expand_tokens(DeriveKind::AnyBitPattern, c.source),
              tokens_of(c.expected));
  }
}

// Both enums get the same message, with or without a payload in a variant.
TEST(PipelineTest, RefusalsBecomeOnlyTheCompileError) {
  const ErrorCase cases[] = {
      {"enum E { A }", text_of(Diag::kAnyBitPatternEnum), "site", "site"},
      {"enum E { A(u8), B }", text_of(Diag::kAnyBitPatternEnum), "site",
       "site"},
  };
  expect_each_error(DeriveKind::AnyBitPattern, cases);
  // Nothing but the error is emitted.
  EXPECT_EQ(expand_tokens(DeriveKind::AnyBitPattern, "enum E { A }"),
            tokens_of("::core::compile_error! { \"Deriving AnyBitPattern is "
                      "not supported for enums\" }"));
}

TEST(PipelineTest, NonItemsGiveOnlyTheParseError) {
  for (const char* source :
       {"fn f() {}", "mod m {}", "struct S; struct T;", "impl S {}", ""}) {
    SCOPED_TRACE(source);
    // The cast relies on the derives being numbered from 0 without gaps.
    for (uint32_t d = 0; d < kDeriveCount; ++d) {
      std::vector<CompileError> errors =
          expand_errors(static_cast<DeriveKind>(d), source);
      // Must be an assertion that stops the test, as the next line indexes the vector.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_FALSE(errors[0].message.empty());
    }
  }
}

// The compiler reports such an error from the first token of the macro call to its last, so the
// start span goes on the path and the end span on the braces and message.
TEST(PipelineTest, CompileErrorFormCarriesStartAndEndSpans) {
  Error error(Text("first"), Span::of_token(3), Span::of_token(7));
  error.add(Text("second \"quoted\" \\"), Span::call_site(), Span::call_site());
  TokenStream out = compile_error_form(error);
  // `:: core :: compile_error ! { "first" }` twice.
  ASSERT_EQ(out.size(), 18u);
  // Tokens 0 to 6 are the path and the `!`: two colons, `core`, two colons, `compile_error`, `!`.
  for (uint32_t i = 0; i < 7; ++i) {
    EXPECT_EQ(out[i].span, Span::of_token(3)) << i;
  }
  // A group's entry comes directly before its contents in the flat stream, so the braces are token
  // 7 and the message token 8.
  EXPECT_EQ(out[7].kind, OutKind::kGroup);
  EXPECT_EQ(out[7].delimiter, Delimiter::kBrace);
  EXPECT_EQ(out[7].span, Span::of_token(7));
  EXPECT_EQ(out[8].span, Span::of_token(7));
  EXPECT_EQ(out.text(out[8]), "\"first\"");
  // The second error starts at token 9, which puts its message at 9 + 8 = 17. Quotes and
  // backslashes in the message must be escaped to keep it a single string literal.
  EXPECT_EQ(out.text(out[17]), "\"second \\\"quoted\\\" \\\\\"");
}

}  // namespace
}  // namespace trelmo::testing
