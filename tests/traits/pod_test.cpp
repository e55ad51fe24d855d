// derive(Pod): the decision table from representation to assertions, and
// which refusal a declaration with several faults gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/derive_test.h"
#include "support/expected_items.h"

namespace trelmo::testing {
namespace {

const std::string kGenericMessage = text_of(Diag::kGenericPadding, "Pod");
const std::string kReprMessage = text_of(Diag::kPodRepr);

std::string padding(const std::string& name,
                    const std::vector<std::string>& types) {
  return padding_assertion("Pod", name, types);
}

std::string gap(const std::string& name, const GapField& earlier,
                const std::string& later) {
  return gap_between("Pod", name, earlier, later);
}
std::string end_gap(const std::string& name, const GapField& last,
                    const std::string& crate_path = "::trelmo") {
  return gap_after_last("Pod", name, last, crate_path);
}

std::string field(const std::string& ty, const ExpectedGenerics& generics = {},
                  const std::string& crate_path = "::trelmo") {
  return field_assertion(crate_path + "::Pod", ty, generics);
}

TEST(PodTest, AcceptedDeclarations) {
  struct Case {
    const char* source;
    std::string expected;
  };
  const std::string where_t = "where T: ::trelmo::Pod";
  const Case cases[] = {
      // Row 6: repr(C) without generics gets the padding assertion first.
      {"#[repr(C)] struct S { a: u16, b: u16 }",
       padding("S", {"u16", "u16"}) + field("u16") + field("u16") +
           "#[automatically_derived] unsafe impl ::trelmo::Pod for S {}"},
      // Padding between fields is the compiler's to find, not the derive's;
      // the gap assertions name where it lies, each after the field before,
      // wherever the field types leave room for a gap.
      {"#[repr(C)] struct S { a: u8, b: u16 }",
       padding("S", {"u8", "u16"}) + gap("S", {"a", "u8"}, "b") + field("u8") +
           field("u16") +
           "#[automatically_derived] unsafe impl ::trelmo::Pod for S {}"},
      {"#[repr(C)] struct Z;",
       padding("Z", {}) +
           "#[automatically_derived] unsafe impl ::trelmo::Pod for Z {}"},
      {"#[repr(C, align(8))] struct A(u64);",
       padding("A", {"u64"}) + field("u64") +
           "#[automatically_derived] unsafe impl ::trelmo::Pod for A {}"},
      // Packing other than 1 can still leave padding.
      {"#[repr(C, packed(2))] struct Q { a: u8, b: u32 }",
       padding("Q", {"u8", "u32"}) + gap("Q", {"a", "u8"}, "b") + field("u8") +
           field("u32") +
           "#[automatically_derived] unsafe impl ::trelmo::Pod for Q {}"},
      {"#[repr(packed(2))] #[repr(C)] struct Q(u8);",
       padding("Q", {"u8"}) + field("u8") +
           "#[automatically_derived] unsafe impl ::trelmo::Pod for Q {}"},
      // Row 7: transparent and 1-packed layouts have no padding to assert,
      // so generic parameters are fine.
      {"#[repr(transparent)] struct T(u32);",
       field("u32") +
           "#[automatically_derived] unsafe impl ::trelmo::Pod for T {}"},
      {"#[repr(C, packed(1))] struct P { a: u8, b: u32 }",
       field("u8") + field("u32") +
           "#[automatically_derived] unsafe impl ::trelmo::Pod for P {}"},
      {"#[repr(transparent)] struct W<T>(T);",
       field("T", {"<T>", "W<T>", where_t}) +
           "#[automatically_derived] unsafe impl<T> ::trelmo::Pod for W<T> "
           "where T: ::trelmo::Pod {}"},
      {"#[repr(C, packed)] struct P<T> { a: u8, b: T }",
       field("u8", {"<T>", "P<T>", where_t}) +
           field("T", {"<T>", "P<T>", where_t}) +
           "#[automatically_derived] unsafe impl<T> ::trelmo::Pod for P<T> "
           "where T: ::trelmo::Pod {}"},
      {"#[repr(C)] #[repr(packed)] struct P<T: Copy = u8>(T) where T: Eq;",
       field("T", {"<T: Copy>", "P<T>", "where T: Eq, T: ::trelmo::Pod"}) +
           "#[automatically_derived] unsafe impl<T: Copy> ::trelmo::Pod for "
           "P<T> "
           "where T: Eq, T: ::trelmo::Pod {}"},
      {"#[repr(transparent)] struct L<'a, const N: usize>(&'a [u8; N]);",
       field("&'a [u8; N]", {"<'a, const N: usize>", "L<'a, N>", ""}) +
           "#[automatically_derived] unsafe impl<'a, const N: usize> "
           "::trelmo::Pod for L<'a, N> {}"},
      // The crate path reaches the field assertions and the impl.
      {"#[trelmo(crate = \"k\")] #[repr(C)] struct S(u32, u8);",
       padding("S", {"u32", "u8"}) + end_gap("S", {"1", "u8"}, "k") +
           field("u32", {}, "k") + field("u8", {}, "k") +
           "#[automatically_derived] unsafe impl k::Pod for S {}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(expand_tokens(DeriveKind::Pod, c.source), tokens_of(c.expected));
  }
}

TEST(PodTest, Refusals) {
  const ErrorCase cases[] = {
      // Row 1: a malformed or conflicting repr, with its own position.
      {"#[repr(C, C)] struct S;",
       text_of(Diag::kUnexpectedEndOfInput, text_of(Diag::kDuplicateRepr)),
       "1:12", "1:12"},
      {"#[repr(C)] #[repr(transparent)] struct S(u8);",
       text_of(Diag::kConflictingRepr), "site", "site"},
      // Row 2: no kind, or an integer kind.
      {"struct S { a: u8 }", kReprMessage, "site", "site"},
      {"#[repr(u8)] struct S;", kReprMessage, "site", "site"},
      {"#[repr(C, u8)] struct S;", kReprMessage, "site", "site"},
      {"#[repr(packed)] struct S(u8);", kReprMessage, "site", "site"},
      {"#[repr(align(4))] struct S(u8);", kReprMessage, "site", "site"},
      {"enum E { A }", kReprMessage, "site", "site"},
      // Row 3: spanned over the whole first parameter, whatever its kind.
      {"#[repr(C)] struct R<'a> { x: &'a u8 }", kGenericMessage, "1:21",
       "1:22"},
      {"#[repr(C)] struct R<'a: 'b, 'b>(&'a &'b u8);", kGenericMessage, "1:21",
       "1:26"},
      {"#[repr(C)] struct G<T: Copy + Default = u8, U>(T, U);", kGenericMessage,
       "1:21", "1:41"},
      {"#[repr(C)] struct N<const M: usize>([u8; M]);", kGenericMessage, "1:21",
       "1:30"},
      {"#[repr(C, packed(2))] struct P<T> { a: T }", kGenericMessage, "1:32",
       "1:32"},
      // The generic parameter comes before the kind of declaration.
      {"#[repr(C)] enum E<T> { A(T) }", kGenericMessage, "1:19", "1:19"},
      // Rows 4 and 5.
      {"#[repr(C)] enum E { A }", text_of(Diag::kPodEnum), "site", "site"},
      {"#[repr(transparent)] enum E { A(u8) }", text_of(Diag::kPodEnum), "site",
       "site"},
      {"#[repr(C)] union U { a: u32 }", text_of(Diag::kPodUnion), "site",
       "site"},
      {"#[repr(C, packed)] union U<T> { a: T }", text_of(Diag::kPodUnion),
       "site", "site"},
  };
  expect_each_error(DeriveKind::Pod, cases);
}

}  // namespace
}  // namespace trelmo::testing
