// Explicit bounds through derive(Zeroable): which where clause the impl
// gets from `#[zeroable(bound = "...")]`, and each malformed attribute's
// message with its span.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/derive_test.h"

namespace trelmo::testing {
namespace {

const std::string kGuidance =
    text_of(Diag::kBoundAttributeForm, "zeroable", "zeroable");

// The main impl of the output: from its last impl's attribute on.
std::string impl_of(const std::string& output) {
  size_t at = output.rfind("# [ automatically_derived ] unsafe impl");
  return at == std::string::npos ? output : output.substr(at);
}

TEST(ExplicitBoundsTest, WhereClauses) {
  struct Case {
    const char* source;
    const char* impl;
  };
  const Case cases[] = {
      // No attribute: the default bounds, one per type parameter.
      {"struct S<'a, T, const N: usize, U> { a: &'a [T; N], b: U }",
       "#[automatically_derived] unsafe impl<'a, T, const N: usize, U> "
       "::trelmo::Zeroable for "
       "S<'a, T, N, U> where T: ::trelmo::Zeroable, U: ::trelmo::Zeroable {}"},
      // Perfect derive: field types are bounded, the parameter is not.
      {"#[zeroable(bound = \"\")] struct AlwaysZeroable<T> { a: "
       "PhantomData<T> }",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for "
       "AlwaysZeroable<T> where "
       "PhantomData<T>: ::trelmo::Zeroable {}"},
      {"#[zeroable(bound = \"T: Copy\")] struct S<T> { a: T }",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for S<T> "
       "where T: Copy, T: "
       "::trelmo::Zeroable {}"},
      // Lists join in attribute order, then in written order.
      {"#[zeroable(bound = \"A: Copy\")] #[zeroable(bound = \"B: Copy, C: "
       "Clone,\")] struct S<A, B, C> { a: A, b: (B, C) }",
       "#[automatically_derived] unsafe impl<A, B, C> ::trelmo::Zeroable for "
       "S<A, B, C> where A: Copy, "
       "B: Copy, C: Clone, A: ::trelmo::Zeroable, (B, C): ::trelmo::Zeroable "
       "{}"},
      // The declared where clause comes first.
      {"#[zeroable(bound = \"T: Copy\")] struct S<T> where T: Default { a: T "
       "}",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for S<T> "
       "where T: Default, T: Copy, "
       "T: ::trelmo::Zeroable {}"},
      // No predicate at all prints no where clause.
      {"#[zeroable(bound = \"\")] struct S {}",
       "#[automatically_derived] unsafe impl ::trelmo::Zeroable for S {}"},
      {"#[zeroable(bound = \"\")] struct S<T>;",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for S<T> "
       "{}"},
      // One predicate per field, a repeated type repeated.
      {"#[zeroable(bound = \"\")] struct W<T>(T, T, u8);",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for W<T> "
       "where T: "
       "::trelmo::Zeroable, T: ::trelmo::Zeroable, u8: ::trelmo::Zeroable {}"},
      // Predicates of every form the string may hold.
      {"#[zeroable(bound = \"for<'b> &'b T: Copy, 'a: 'static, T: ?Sized + "
       "'a\")] struct S<'a, T> { a: &'a T }",
       "#[automatically_derived] unsafe impl<'a, T> ::trelmo::Zeroable for "
       "S<'a, T> where for<'b> &'b "
       "T: Copy, 'a: 'static, T: ?Sized + 'a, &'a T: ::trelmo::Zeroable {}"},
      {"#[zeroable(bound = r#\"T: Copy\"#)] struct S<T> { a: T }",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for S<T> "
       "where T: Copy, T: "
       "::trelmo::Zeroable {}"},
      // Only the declaration's own attributes count, and only `zeroable`.
      {"struct S<T> { #[zeroable(bound = \"\")] a: T }",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for S<T> "
       "where T: "
       "::trelmo::Zeroable {}"},
      {"#[other::zeroable(bound = \"\")] #[zeroable_x] struct S<T> { a: T }",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for S<T> "
       "where T: "
       "::trelmo::Zeroable {}"},
      // The field predicates name the trait through the crate path.
      {"#[trelmo(crate = \"zz\")] #[zeroable(bound = \"\")] struct S<T> { a: "
       "T }",
       "#[automatically_derived] unsafe impl<T> zz::Zeroable for S<T> where T: "
       "zz::Zeroable {}"},
      // Enums bound the fields of their zero variant.
      {"#[zeroable(bound = \"\")] #[repr(u8)] enum MyOption<T> { None, "
       "Some(T) }",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for "
       "MyOption<T> {}"},
      {"#[zeroable(bound = \"T: Copy\")] #[repr(u8)] enum E<T> { A(T) = 1, "
       "B(T, u8) = 0 }",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for E<T> "
       "where T: Copy, T: "
       "::trelmo::Zeroable, u8: ::trelmo::Zeroable {}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(impl_of(expand_tokens(DeriveKind::Zeroable, c.source)),
              tokens_of(c.impl));
  }
}

// The position `LINE:COL` of the `nth` (0-based) occurrence of `needle`.
std::string at(const std::string& source, const std::string& needle,
               int nth = 0) {
  size_t pos = source.find(needle);
  for (int i = 0; i < nth && pos != std::string::npos; ++i) {
    pos = source.find(needle, pos + 1);
  }
  EXPECT_NE(pos, std::string::npos) << needle;
  return "1:" + std::to_string(pos + 1);
}

TEST(ExplicitBoundsTest, MalformedAttributes) {
  std::vector<ErrorCase> cases;
  auto add = [&](const std::string& attribute, const std::string& message,
                 const std::string& start, int start_nth,
                 const std::string& end, int end_nth) {
    std::string source = attribute + " struct S<T> { a: T }";
    std::string start_pos =
        start == "site" ? "site" : at(source, start, start_nth);
    std::string end_pos = end == "site" ? "site" : at(source, end, end_nth);
    cases.push_back({source, message, start_pos, end_pos});
  };
  // Bare and name-value forms: at the attribute's path.
  add("#[zeroable]", kGuidance, "zeroable", 0, "zeroable", 0);
  add("#[zeroable = \"T: Copy\"]", kGuidance, "zeroable", 0, "zeroable", 0);
  // Not exactly one `name = value`: over the tokens inside.
  add("#[zeroable()]", kGuidance, "site", 0, "site", 0);
  add("#[zeroable(bound)]", kGuidance, "bound", 0, "bound", 0);
  add("#[zeroable(bound =)]", kGuidance, "bound", 0, "=", 0);
  add("#[zeroable(bound = \"T: Copy\", bound = \"U: Copy\")]", kGuidance,
      "bound", 0, "\"U: Copy\"", 0);
  add("#[zeroable(bound = \"T: Copy\",)]", kGuidance, "bound", 0, ",", 0);
  add("#[zeroable(bound = \"T: Copy\" \"U\")]", kGuidance, "bound", 0, "\"U\"",
      0);
  // The name is not `bound`: at the name.
  add("#[zeroable(bounds = \"T: Copy\")]", kGuidance, "bounds", 0, "bounds", 0);
  add("#[zeroable(a::bound = \"T: Copy\")]", kGuidance, "a::", 0, "bound", 0);
  // The value is not a string literal: at `bound`.
  add("#[zeroable(bound = 1)]", kGuidance, "bound", 0, "bound", 0);
  add("#[zeroable(bound = (\"T: Copy\"))]", kGuidance, "bound", 0, "bound", 0);
  add("#[zeroable(bound = b\"T: Copy\")]", kGuidance, "bound", 0, "bound", 0);
  add("#[zeroable(bound = T)]", kGuidance, "bound", 0, "bound", 0);
  // The first failure ends the scan.
  add("#[zeroable(bound = \"T: Copy\")] #[zeroable] #[zeroable(x = 1)]",
      kGuidance, "zeroable", 1, "zeroable", 1);
  // Bounds are read before the representation is.
  add("#[repr(C)] #[repr(C)] #[zeroable]", kGuidance, "zeroable", 0, "zeroable",
      0);

  expect_each_error(DeriveKind::Zeroable, cases);
}

TEST(ExplicitBoundsTest, InvalidPredicatesPointAtTheString) {
  for (const char* value : {"\"T Copy\"", "\"T: Copy;\"", "\"T: \\\"x\"",
                            "\"T: Copy,,\"", "\"where T: Copy\""}) {
    std::string source =
        std::string("#[zeroable(bound = ") + value + ")] struct S<T> { a: T }";
    SCOPED_TRACE(source);
    std::vector<CompileError> errors =
        expand_errors(DeriveKind::Zeroable, source);
    ASSERT_EQ(errors.size(), 1u);
    const std::string prefix = text_of(Diag::kInvalidWherePredicate, "");
    EXPECT_EQ(errors[0].message.rfind(prefix, 0), 0u) << errors[0].message;
    EXPECT_GT(errors[0].message.size(), prefix.size());
    EXPECT_EQ(errors[0].start, "1:20");
    EXPECT_EQ(errors[0].end, "1:20");
  }
  // A string that is no sequence of tokens: the compiler does not say why.
  std::vector<CompileError> unlexed =
      expand_errors(DeriveKind::Zeroable,
                    "#[zeroable(bound = \"T: \\\"x\")] struct S<T> { a: T }");
  ASSERT_EQ(unlexed.size(), 1u);
  EXPECT_EQ(unlexed[0].message, text_of(Diag::kInvalidWherePredicate,
                                        text_of(Diag::kStringNotTokens)));
}

TEST(ExplicitBoundsTest, PerfectDeriveWithoutFieldList) {
  const std::string custom =
      "#[trelmo(crate = \"zz\")] #[zeroable(bound = \"\")] union U { a: u8 }";
  const ErrorCase cases[] = {
      {"#[zeroable(bound = \"\")] union U { a: u8 }",
       text_of(Diag::kPerfectDeriveUnions), "site", "site"},
      {"#[zeroable(bound = \"\")] #[repr(u8)] enum E { A = 1 }",
       text_of(Diag::kPerfectDeriveEnums), "site", "site"},
      // Discriminants that fail before a zero variant give no field list.
      {"#[zeroable(bound = \"\")] #[repr(u8)] enum E { A = X, B = 0 }",
       text_of(Diag::kPerfectDeriveEnums), "site", "site"},
      // Spanned over the trait path: the crate path's string to `Zeroable`.
      {custom, text_of(Diag::kPerfectDeriveUnions), at(custom, "\"zz\""),
       "site"},
  };
  expect_each_error(DeriveKind::Zeroable, cases);
}

}  // namespace
}  // namespace trelmo::testing
