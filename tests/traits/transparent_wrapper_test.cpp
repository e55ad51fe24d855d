// derive(TransparentWrapper): where the wrapped type comes from, the
// assertion item with its generics, and which refusal each fault gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/derive_test.h"

namespace trelmo::testing {
namespace {

const std::string kOnlyStructs = text_of(Diag::kOnlyStructs);
const std::string kNeedsAttribute = text_of(Diag::kTransparentNeedsAttribute);
const std::string kNeedsRepr = text_of(Diag::kTransparentNeedsRepr);
const std::string kOneField = text_of(Diag::kTransparentOneField);
const std::string kOneFieldTokenwise =
    text_of(Diag::kTransparentOneFieldTokenwise);

// The assertion item of a wrapper whose generics are `generics`, making the
// type `self_type`: `tuple` is the tuple struct's field list after its name
// and generics, `checks` the body of `check`.
std::string assertion(const std::string& generics, const std::string& self_type,
                      const std::string& tuple, const std::string& where_clause,
                      const std::string& checks,
                      const std::string& crate_path = "::trelmo") {
  std::string parameter = generics.empty() ? "" : "_: &" + self_type;
  return "const _: () = { #[repr(transparent)] "
         "#[allow(clippy::multiple_bound_locations)] "
         "struct AssertWrappedIsWrapped" +
         generics + tuple + " " + where_clause +
         "; fn assert_zeroable<Z: " + crate_path +
         "::Zeroable>() {} #[allow(clippy::multiple_bound_locations)] "
         "fn check" +
         generics + "(" + parameter + ") " + where_clause + " { " + checks +
         " } };";
}

std::string wrapped(const std::string& field_type, const std::string& others) {
  return "((::core::primitive::u8, ::core::marker::PhantomData<" + field_type +
         ">), " + others + ")";
}

std::string zeroable(const std::string& type) {
  return "assert_zeroable::<" + type + ">();";
}

TEST(TransparentWrapperTest, AcceptedDeclarations) {
  struct Case {
    const char* source;
    std::string expected;
  };
  const std::string bound_u16 = "where T: ::trelmo::TransparentWrapper<u16>";
  const Case cases[] = {
      // The only field is the wrapped one: a lone comma after the first
      // tuple field, and nothing to check.
      {"#[repr(transparent)] struct S(u32);",
       assertion("", "", wrapped("u32", ""), "", "") +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u32> for S {}"},
      // The assertion item is bounded, the impl keeps the clause as written
      // (none here).
      {"#[repr(transparent)] #[transparent(u16)] "
       "struct S<T> { inner: u16, extra: PhantomData<T> }",
       assertion("<T>", "S<T>", wrapped("u16", "PhantomData<T>"), bound_u16,
                 zeroable("PhantomData<T>")) +
           "#[automatically_derived] unsafe impl<T> "
           "::trelmo::TransparentWrapper<u16> for S<T> {}"},
      {"#[repr(transparent)] #[transparent(T)] "
       "struct W<T>(T, PhantomData<u8>) where T: Copy;",
       assertion("<T>", "W<T>", wrapped("T", "PhantomData<u8>"),
                 "where T: Copy, T: ::trelmo::TransparentWrapper<T>",
                 zeroable("PhantomData<u8>")) +
           "#[automatically_derived] unsafe impl<T> "
           "::trelmo::TransparentWrapper<T> for W<T> "
           "where T: Copy {}"},
      // Lifetimes first, bounds kept, defaults dropped; only the type
      // parameter gets a predicate.
      {"#[repr(transparent)] #[transparent(&'a T)] "
       "struct R<T: 'a, 'a, const N: usize = 3>(PhantomData<[u8; N]>, &'a T);",
       assertion("<'a, T: 'a, const N: usize>", "R<'a, T, N>",
                 wrapped("&'a T", "PhantomData<[u8; N]>"),
                 "where T: ::trelmo::TransparentWrapper<&'a T>",
                 zeroable("PhantomData<[u8; N]>")) +
           "#[automatically_derived] unsafe impl<'a, T: 'a, const N: usize> "
           "::trelmo::TransparentWrapper<&'a T> for R<'a, T, N> {}"},
      // The other fields in declaration order, around the wrapped one.
      {"#[repr(transparent)] #[transparent(u32)] "
       "struct S { a: (), b: u32, c: PhantomData<u8> }",
       assertion("", "", wrapped("u32", "(), PhantomData<u8>"), "",
                 zeroable("()") + zeroable("PhantomData<u8>")) +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u32> for S {}"},
      // Token-wise: spacing in the source does not matter.
      {"#[repr(transparent)] #[transparent(Vec<u8>)] "
       "struct S { a: Vec < u8 >, b: () }",
       assertion("", "", wrapped("Vec<u8>", "()"), "", zeroable("()")) +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<Vec<u8>> for S {}"},
      // Attributes that name no type are passed over: the only field's type,
      // or a later attribute, decides.
      {"#[repr(transparent)] #[transparent()] struct S(u8);",
       assertion("", "", wrapped("u8", ""), "", "") +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u8> for S {}"},
      {"#[repr(transparent)] #[transparent(u8, u16)] struct S(u16);",
       assertion("", "", wrapped("u16", ""), "", "") +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u16> for S {}"},
      {"#[repr(transparent)] #[transparent(u8, u16)] #[transparent(u16)] "
       "#[transparent(u8)] struct S { a: (), b: u16 }",
       assertion("", "", wrapped("u16", "()"), "", zeroable("()")) +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u16> for S {}"},
      {"#[repr(transparent)] #[transparent = \"u8\"] struct S(u16);",
       assertion("", "", wrapped("u16", ""), "", "") +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u16> for S {}"},
      // A parenthesised type is the type inside it; arrays, slices, tuples
      // and `()` are types as written.
      {"#[repr(transparent)] #[transparent((u16))] struct S(u16, ());",
       assertion("", "", wrapped("u16", "()"), "", zeroable("()")) +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u16> for S {}"},
      {"#[repr(transparent)] #[transparent([u8; 4])] struct S([u8; 4], ());",
       assertion("", "", wrapped("[u8; 4]", "()"), "", zeroable("()")) +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<[u8; 4]> for S {}"},
      {"#[repr(transparent)] #[transparent(((u8, u16)))] "
       "struct S((), (u8, u16));",
       assertion("", "", wrapped("(u8, u16)", "()"), "", zeroable("()")) +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<(u8, u16)> for S {}"},
      {"#[repr(transparent)] #[transparent([u8])] struct S((), [u8]);",
       assertion("", "", wrapped("[u8]", "()"), "", zeroable("()")) +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<[u8]> for S {}"},
      {"#[repr(transparent)] #[transparent(())] struct S(PhantomData<u8>, ());",
       assertion("", "", wrapped("()", "PhantomData<u8>"), "",
                 zeroable("PhantomData<u8>")) +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<()> for S {}"},
      // Bracket and brace argument lists count like parentheses.
      {"#[repr(transparent)] #[transparent[u8]] struct S((), u8);",
       assertion("", "", wrapped("u8", "()"), "", zeroable("()")) +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u8> for S {}"},
      // Attributes on fields are not read; `transparent` with a path of more
      // than one segment is not the helper attribute.
      {"#[repr(transparent)] struct S { #[transparent(u8)] a: u16 }",
       assertion("", "", wrapped("u16", ""), "", "") +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u16> for S {}"},
      {"#[repr(transparent)] #[a::transparent(u8)] struct S(u16);",
       assertion("", "", wrapped("u16", ""), "", "") +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u16> for S {}"},
      // Packing and alignment are the compiler's to judge.
      {"#[repr(transparent)] #[repr(align(4))] struct S(u8);",
       assertion("", "", wrapped("u8", ""), "", "") +
           "#[automatically_derived] unsafe impl "
           "::trelmo::TransparentWrapper<u8> for S {}"},
      // The crate path reaches the trait, the bounds and `Zeroable`.
      {"#[trelmo(crate = \"k\")] #[repr(transparent)] #[transparent(u8)] "
       "struct S<T>(u8, PhantomData<T>);",
       assertion("<T>", "S<T>", wrapped("u8", "PhantomData<T>"),
                 "where T: k::TransparentWrapper<u8>",
                 zeroable("PhantomData<T>"), "k") +
           "#[automatically_derived] unsafe impl<T> k::TransparentWrapper<u8> "
           "for S<T> {}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(expand_tokens(DeriveKind::TransparentWrapper, c.source),
              tokens_of(c.expected));
  }
}

// Groups around the attribute's type are unwrapped without recursion, so
// their depth is not bounded by the stack.
TEST(TransparentWrapperTest, DeeplyNestedAttributeGroups) {
  const int depth = 100000;
  std::string source = "#[repr(transparent)] #[transparent" +
                       std::string(depth, '(') + "u8" +
                       std::string(depth, ')') + "] struct S((), u8);";
  EXPECT_EQ(
      expand_tokens(DeriveKind::TransparentWrapper, source),
      tokens_of(assertion("", "", wrapped("u8", "()"), "", zeroable("()")) +
                "#[automatically_derived] unsafe impl "
                "::trelmo::TransparentWrapper<u8> for S {}"));
}

TEST(TransparentWrapperTest, Refusals) {
  const ErrorCase cases[] = {
      // Only structs, with or without the representation.
      {"#[repr(transparent)] enum E { A(u8) }", kOnlyStructs, "site", "site"},
      {"enum E { A }", kOnlyStructs, "site", "site"},
      {"#[repr(transparent)] union U { a: u8 }", kOnlyStructs, "site", "site"},
      // No wrapped type: several fields, or none, and no usable attribute.
      {"#[repr(transparent)] struct S<T> { inner: u16, extra: PhantomData<T> }",
       kNeedsAttribute, "site", "site"},
      {"#[repr(transparent)] struct S;", kNeedsAttribute, "site", "site"},
      {"#[repr(transparent)] struct S {}", kNeedsAttribute, "site", "site"},
      {"#[repr(transparent)] #[transparent()] struct S(u8, u16);",
       kNeedsAttribute, "site", "site"},
      {"#[repr(transparent)] #[transparent(u8, u16)] struct S(u8, u16);",
       kNeedsAttribute, "site", "site"},
      {"#[repr(transparent)] #[transparent{{[(u8)]}}] struct S((), u8);",
       kNeedsAttribute, "site", "site"},
      {"#[repr(transparent)] #[transparent((u8) u8)] struct S(u8, ());",
       kNeedsAttribute, "site", "site"},
      // The trait path comes before the representation check.
      {"struct S { a: u8, b: u8 }", kNeedsAttribute, "site", "site"},
      // The representation: read errors keep their own position.
      {"#[repr(C)] #[transparent(u16)] "
       "struct S<T> { inner: u16, extra: PhantomData<T> }",
       kNeedsRepr, "site", "site"},
      {"struct S(u8);", kNeedsRepr, "site", "site"},
      {"#[repr(C, packed)] struct S(u8);", kNeedsRepr, "site", "site"},
      {"#[repr(u8)] struct S(u8);", kNeedsRepr, "site", "site"},
      {"#[repr(transparent, C)] struct S(u8);",
       text_of(Diag::kUnexpectedEndOfInput, text_of(Diag::kDuplicateRepr)),
       "1:22", "1:22"},
      {"#[repr(transparent)] #[repr(C)] struct S(u8);",
       text_of(Diag::kConflictingRepr), "site", "site"},
      // No field of the wrapped type.
      {"#[repr(transparent)] #[transparent(u16)] "
       "struct S(core::primitive::u16);",
       kOneField, "site", "site"},
      {"#[repr(transparent)] #[transparent(u8)] struct S(u16);", kOneField,
       "site", "site"},
      {"#[repr(transparent)] #[transparent(u8)] struct S;", kOneField, "site",
       "site"},
      {"#[repr(transparent)] #[transparent(Vec<u8>)] struct S(Vec<(u8)>);",
       kOneField, "site", "site"},
      // A slice is not its element.
      {"#[repr(transparent)] #[transparent([u8])] struct S((), u8);", kOneField,
       "site", "site"},
      // Two fields of the named type.
      {"#[repr(transparent)] #[transparent(u16)] struct S { a: u16, b: u16 }",
       kOneFieldTokenwise, "site", "site"},
      {"#[repr(transparent)] #[transparent(())] struct S((), ());",
       kOneFieldTokenwise, "site", "site"},
  };
  expect_each_error(DeriveKind::TransparentWrapper, cases);
}

}  // namespace
}  // namespace trelmo::testing
