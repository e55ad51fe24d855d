// derive(Zeroable): which fields each kind of declaration asserts, which
// enums have a zero variant, and the order of its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/derive_test.h"
#include "support/expected_items.h"

namespace trelmo::testing {
namespace {

const std::string kEnumReprMessage = text_of(Diag::kZeroableEnumRepr);

std::string zero_field(const std::string& ty,
                       const ExpectedGenerics& generics = {}) {
  return field_assertion("::trelmo::Zeroable", ty, generics);
}

std::string zero_impl(const std::string& name) {
  return "#[automatically_derived] unsafe impl ::trelmo::Zeroable for " + name +
         " {}";
}

TEST(ZeroableTest, AcceptedDeclarations) {
  struct Case {
    const char* source;
    std::string expected;
  };
  const Case cases[] = {
      {"struct S { a: u32, b: [u8; 4] }",
       zero_field("u32") + zero_field("[u8; 4]") + zero_impl("S")},
      {"struct S;", zero_impl("S")},
      {"struct E {}", zero_impl("E")},
      // Structs take any representation.
      {"#[repr(packed(2))] #[repr(align(8))] struct P(u16);",
       zero_field("u16") + zero_impl("P")},
      {"#[repr(u8)] struct P(u16);", zero_field("u16") + zero_impl("P")},
      // A union's fields are never checked.
      {"union U { a: u32, b: f32 }", zero_impl("U")},
      {"union U { a: ::core::mem::ManuallyDrop<String> }", zero_impl("U")},
      // Enums: only the zero variant's fields.
      {"#[repr(i32)] enum Values { A = 0, B = 1, C = 2 }", zero_impl("Values")},
      {"#[repr(u8)] enum Implicit { A(bool, u8, char), B(String), "
       "C(std::num::NonZeroU8) }",
       zero_field("bool") + zero_field("u8") + zero_field("char") +
           zero_impl("Implicit")},
      {"#[repr(u8)] enum E { A(u16) = 1, B { x: u32 } = 0 }",
       zero_field("u32") + zero_impl("E")},
      {"#[repr(C)] enum E { A = -1, B(u64) }",
       zero_field("u64") + zero_impl("E")},
      {"#[repr(C, u8)] enum E { A }", zero_impl("E")},
      {"#[repr(C)] #[repr(align(4))] enum E { A }", zero_impl("E")},
      // Nothing after the zero variant is evaluated.
      {"#[repr(u8)] enum E { A = 0, B = X }", zero_impl("E")},
      // Default bounds, also in the assertion items.
      {"struct S<T> { a: T }",
       zero_field("T", {"<T>", "S<T>", "where T: ::trelmo::Zeroable"}) +
           "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for "
           "S<T> "
           "where T: ::trelmo::Zeroable {}"},
      // Perfect derive: MyOption's zero variant has no field to bound.
      {"#[zeroable(bound = \"\")] #[repr(u8)] enum MyOption<T> { None, "
       "Some(T) }",
       "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for "
       "MyOption<T> {}"},
      {"#[zeroable(bound = \"\")] struct Z<T> { a: ::core::marker::"
       "PhantomData<T> }",
       zero_field(
           "::core::marker::PhantomData<T>",
           {"<T>", "Z<T>",
            "where ::core::marker::PhantomData<T>: ::trelmo::Zeroable"}) +
           "#[automatically_derived] unsafe impl<T> ::trelmo::Zeroable for "
           "Z<T> where "
           "::core::marker::PhantomData<T>: ::trelmo::Zeroable {}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(expand_tokens(DeriveKind::Zeroable, c.source),
              tokens_of(c.expected));
  }
}

TEST(ZeroableTest, Refusals) {
  // Only where they start is checked.
  const ErrorCase cases[] = {
      // A malformed or conflicting repr fails any declaration.
      {"#[repr(C)] #[repr(u8)] struct S;", text_of(Diag::kConflictingRepr),
       "site", ""},
      {"#[repr(Rust)] union U { a: u8 }",
       text_of(Diag::kUnexpectedEndOfInput, text_of(Diag::kUnrecognizedRepr)),
       "1:12", ""},
      // Enums need an explicit tag.
      {"enum E { A }", kEnumReprMessage, "site", ""},
      {"#[repr(transparent)] enum E { A }", kEnumReprMessage, "site", ""},
      {"#[repr(align(4))] #[repr(packed)] enum E { A }", kEnumReprMessage,
       "site", ""},
      // The representation is checked before the discriminants.
      {"enum E { A = X }", kEnumReprMessage, "site", ""},
      {"#[repr(C)] enum E { A = 1, B = 2 }", text_of(Diag::kNoZeroVariant),
       "site", ""},
      {"#[repr(u8)] enum E {}", text_of(Diag::kNoZeroVariant), "site", ""},
      {"#[repr(u8)] enum E { A = X, B = 0 }", text_of(Diag::kNotAnInteger),
       "site", ""},
      {"#[repr(u8)] enum E { A = 170141183460469231731687303715884105728 }",
       text_of(Diag::kNumberTooLarge), "1:26", ""},
      // Explicit bounds fail before anything else the trait checks.
      {"#[zeroable(bound = \"\")] #[repr(u8)] enum E { A = 1 }",
       text_of(Diag::kPerfectDeriveEnums), "site", ""},
      // With a zero variant the bounds pass; the repr check still fails.
      {"#[zeroable(bound = \"\")] enum E { A }", kEnumReprMessage, "site", ""},
  };
  expect_each_error(DeriveKind::Zeroable, cases);
}

}  // namespace
}  // namespace trelmo::testing
