// `Self` in the declaration's tokens, written out as the type wherever the
// derives copy them into items of their own, and left as it is inside the
// type's own impls.
#include <gtest/gtest.h>

#include <string>

#include "support/derive_test.h"
#include "support/expected_items.h"

namespace trelmo::testing {
namespace {

bool contains(const std::string& tokens, const std::string& rust_text) {
  return tokens.find(tokens_of(rust_text)) != std::string::npos;
}

TEST(SelfTypeTest, FieldTypesOutsideTheImplNameTheType) {
  struct Case {
    DeriveKind derive;
    const char* source;
    std::vector<std::string> present;
  };
  const std::string zeroable = "::trelmo::Zeroable";
  const Case cases[] = {
      // Field assertions are free functions; the impl keeps its `Self`.
      {DeriveKind::Zeroable,
       "struct N { next: *const Self, entries: [u32; Self::CAP] }",
       {field_assertion(zeroable, "*const N"),
        field_assertion(zeroable, "[u32; N::CAP]"),
        "#[automatically_derived] unsafe impl ::trelmo::Zeroable for N {}"}},
      // With generics: the type generics follow, as a turbofish where a path
      // goes on; a where clause that names `Self` is rewritten too.
      {DeriveKind::Zeroable,
       "struct G<'a, T> where T: PartialEq<Self> { next: *const Self, "
       "t: &'a T, x: <Self as Tr>::X }",
       {field_assertion(zeroable, "*const G<'a, T>",
                        {"<'a, T>", "G<'a, T>",
                         "where T: PartialEq<G<'a, T>>, T: " + zeroable}),
        field_assertion(zeroable, "<G<'a, T> as Tr>::X",
                        {"<'a, T>", "G<'a, T>",
                         "where T: PartialEq<G<'a, T>>, T: " + zeroable}),
        "#[automatically_derived] unsafe impl<'a, T> ::trelmo::Zeroable for "
        "G<'a, T> where "
        "T: PartialEq<Self>, T: ::trelmo::Zeroable {}"}},
      {DeriveKind::Zeroable,
       "struct G<T>(Option<Box<Self::Item>>, T);",
       {field_assertion(zeroable, "Option<Box<G::<T>::Item>>",
                        {"<T>", "G<T>", "where T: " + zeroable})}},
      // Perfect derive bounds the field types: in the impl as written, in
      // the assertions with the type.
      {DeriveKind::Zeroable,
       "#[zeroable(bound = \"\")] struct L<T> { next: Option<&'static Self>, "
       "t: PhantomData<T> }",
       {field_assertion(zeroable, "Option<&'static L<T>>",
                        {"<T>", "L<T>",
                         "where Option<&'static L<T>>: " + zeroable +
                             ", PhantomData<T>: " + zeroable}),
        "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for L<T> "
        "where Option<&'static "
        "Self>: ::trelmo::Zeroable, PhantomData<T>: ::trelmo::Zeroable {}"}},
      // A block that declares an item of its own keeps its `Self`.
      {DeriveKind::Zeroable,
       "struct B { a: [u8; { struct X; impl X { const N: usize = 1; fn f() "
       "-> Self { X } } X::N }] }",
       {field_assertion(zeroable,
                        "[u8; { struct X; impl X { const N: usize = 1; fn f() "
                        "-> Self { X } } X::N }]")}},
      // The padding assertion, the bits type and the variant structs are
      // items of their own too; the check inside the impl is not.
      {DeriveKind::Pod,
       "#[repr(C)] struct P { a: [u8; Self::N] }",
       {padding_assertion("Pod", "P", {"[u8; P::N]"})}},
      {DeriveKind::CheckedBitPattern,
       "#[repr(C)] struct C { a: [u8; Self::N] }",
       {"a: <[u8; C::N] as ::trelmo::CheckedBitPattern>::Bits,",
        "<[u8; Self::N] as "
        "::trelmo::CheckedBitPattern>::is_valid_bit_pattern"}},
      {DeriveKind::CheckedBitPattern,
       "#[repr(u8)] enum E { A([u8; Self::N]) }",
       {"struct EVariantA(::core::primitive::u8, [u8; E::N]);"}},
      {DeriveKind::TransparentWrapper,
       "#[repr(transparent)] #[transparent(u8)] struct W<T> { a: u8, "
       "b: PhantomData<*const Self>, t: PhantomData<T> }",
       {"struct AssertWrappedIsWrapped<T>((::core::primitive::u8, "
        "::core::marker::PhantomData<u8>), PhantomData<*const W<T>>, "
        "PhantomData<T>)",
        "assert_zeroable::<PhantomData<*const W<T>>>();"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::string out = expand_tokens(c.derive, c.source);
    for (const std::string& piece : c.present) {
      EXPECT_TRUE(contains(out, piece)) << piece << "\nin: " << out;
    }
  }
}

// The replacement carries the span of the `Self` it stands for.
TEST(SelfTypeTest, ReplacementKeepsTheSpanOfSelf) {
  std::string out =
      expand_with_spans(DeriveKind::Zeroable, "struct N { next: *const Self }");
  EXPECT_NE(out.find("N@1:25"), std::string::npos) << out;
}

// The local variables and parameters the output introduces are at the mixed
// site, so that the user's tokens the output copies cannot see them; no
// other token is.
TEST(SelfTypeTest, IntroducedBindingsAreAtTheMixedSite) {
  struct Case {
    DeriveKind derive;
    const char* source;
    std::vector<const char*> bindings;
  };
  const Case cases[] = {
      {DeriveKind::CheckedBitPattern,
       "#[repr(C)] struct S { a: u8 }",
       {"__bits", "__f", "__debug_struct"}},
      {DeriveKind::CheckedBitPattern,
       "#[repr(u8)] enum E { A(u8), B }",
       {"__bits", "__payload", "__f", "__debug_struct"}},
      {DeriveKind::CheckedBitPattern,
       "#[repr(u8)] enum E { A, B }",
       {"__bits"}},
      {DeriveKind::Contiguous, "#[repr(u8)] enum E { A, B }", {"__value"}},
      {DeriveKind::ByteEq, "struct S(u8);", {"__other"}},
      {DeriveKind::ByteHash, "struct S(u8);", {"__state", "__data"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::string out = expand_with_spans(c.derive, c.source);
    size_t mixed = 0;
    for (size_t at = out.find("@mixed"); at != std::string::npos;
         at = out.find("@mixed", at + 1)) {
      ++mixed;
    }
    size_t expected = 0;
    for (const char* binding : c.bindings) {
      std::string word = std::string(binding) + "@mixed";
      for (size_t at = out.find(word); at != std::string::npos;
           at = out.find(word, at + 1)) {
        ++expected;
      }
      EXPECT_NE(out.find(word), std::string::npos) << binding;
    }
    EXPECT_EQ(mixed, expected) << out;
  }
}

}  // namespace
}  // namespace trelmo::testing
