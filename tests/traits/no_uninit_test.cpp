// derive(NoUninit): the decision table from declaration and representation
// to assertions, the enum assertion block with its twin enum, and which
// refusal a declaration with several faults gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/derive_test.h"
#include "support/expected_items.h"

namespace trelmo::testing {
namespace {

const std::string kGenericMessage = text_of(Diag::kGenericPadding, "NoUninit");
const std::string kStructRepr = text_of(Diag::kNoUninitStructRepr);
const std::string kFieldlessEnumRepr =
    text_of(Diag::kNoUninitFieldlessEnumRepr);
const std::string kEnumWithFieldsRepr =
    text_of(Diag::kNoUninitEnumWithFieldsRepr);
const std::string kUnion = text_of(Diag::kNoUninitUnion);
const std::string kUnreachable = text_of(Diag::kUnreachable);

std::string no_padding(const std::string& name,
                       const std::vector<std::string>& terms) {
  return padding_assertion("NoUninit", name, terms);
}

std::string no_uninit_field(const std::string& ty,
                            const ExpectedGenerics& generics = {}) {
  return field_assertion("::trelmo::NoUninit", ty, generics);
}

std::string no_uninit_impl(const std::string& name) {
  return "#[automatically_derived] unsafe impl ::trelmo::NoUninit for " + name +
         " {}";
}

// The twin enum of `E`: `#[repr(«repr»)]` and the variants as given.
std::string twin(const std::string& repr, const std::string& variants) {
  return "#[repr(" + repr + ")] #[allow(dead_code)] enum EDiscriminant { " +
         variants + " }";
}

std::string block(const std::string& contents) {
  return "const _: () = { " + contents + " };";
}

TEST(NoUninitTest, Structs) {
  struct Case {
    const char* source;
    std::string expected;
  };
  const std::string where_t = "where T: ::trelmo::NoUninit";
  const Case cases[] = {
      // Row 10: padding assertion, then the fields.
      {"#[repr(C)] struct S { a: u32, b: u32 }",
       no_padding("S", {"u32", "u32"}) + no_uninit_field("u32") +
           no_uninit_field("u32") + no_uninit_impl("S")},
      {"#[repr(C)] struct Z;", no_padding("Z", {}) + no_uninit_impl("Z")},
      {"#[repr(C, align(8))] struct A(u64);",
       no_padding("A", {"u64"}) + no_uninit_field("u64") + no_uninit_impl("A")},
      // A field type the tokens do not fix leaves room for gaps around it.
      {"#[repr(C)] struct S { a: u8, b: Word }",
       no_padding("S", {"u8", "Word"}) +
           gap_between("NoUninit", "S", {"a", "u8"}, "b") +
           gap_after_last("NoUninit", "S", {"b", "Word"}) +
           no_uninit_field("u8") + no_uninit_field("Word") +
           no_uninit_impl("S")},
      // Any packing passes the check; only packing 1 is free of padding.
      // Without `C` the compiler may reorder the fields, so no gap is
      // named.
      {"#[repr(packed(2))] struct S { a: u8, b: u16 }",
       no_padding("S", {"u8", "u16"}) + no_uninit_field("u8") +
           no_uninit_field("u16") + no_uninit_impl("S")},
      {"#[repr(u8, packed(4))] struct S(u32);",
       no_padding("S", {"u32"}) + no_uninit_field("u32") + no_uninit_impl("S")},
      // Row 11: no padding assertion, generics allowed.
      {"#[repr(packed)] struct S { a: u8, b: u16 }",
       no_uninit_field("u8") + no_uninit_field("u16") + no_uninit_impl("S")},
      {"#[repr(transparent)] struct W<T>(T);",
       no_uninit_field("T", {"<T>", "W<T>", where_t}) +
           "#[automatically_derived] unsafe impl<T> ::trelmo::NoUninit for "
           "W<T> " +
           where_t + " {}"},
      {"#[repr(C, packed)] struct P<T> { a: u8, b: T }",
       no_uninit_field("u8", {"<T>", "P<T>", where_t}) +
           no_uninit_field("T", {"<T>", "P<T>", where_t}) +
           "#[automatically_derived] unsafe impl<T> ::trelmo::NoUninit for "
           "P<T> " +
           where_t + " {}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(expand_tokens(DeriveKind::NoUninit, c.source),
              tokens_of(c.expected));
  }
}

TEST(NoUninitTest, Enums) {
  struct Case {
    const char* source;
    std::string expected;
  };
  const Case cases[] = {
      // Row 12: a fieldless enum is its tag; nothing to assert.
      {"#[repr(u8)] enum E { A, B = 5 }", no_uninit_impl("E")},
      {"#[repr(C)] enum E { A, B }", no_uninit_impl("E")},
      {"#[repr(i64)] enum E {}", no_uninit_impl("E")},
      // Unless an alignment pads it: one assertion says for every unit
      // variant that the tag fills the enum. (No variant, no value.)
      {"#[repr(u8, align(4))] enum E { A, B, C }",
       block(twin("u8", "A, B, C,") + no_padding("E", {"EDiscriminant"})) +
           no_uninit_impl("E")},
      {"#[repr(C)] #[repr(align(8))] enum E { A = 1 }",
       block(twin("C", "A = 1,") + no_padding("E", {"EDiscriminant"})) +
           no_uninit_impl("E")},
      {"#[repr(u8, align(4))] enum E {}", no_uninit_impl("E")},
      // Row 14: one block with the twin and every variant's assertions.
      {"#[repr(C, u8)] enum E { A(u8), B(u8) }",
       block(twin("u8", "A, B,") + no_padding("E", {"EDiscriminant", "u8"}) +
             no_uninit_field("u8") + no_padding("E", {"EDiscriminant", "u8"}) +
             no_uninit_field("u8")) +
           no_uninit_impl("E")},
      // A unit variant is asserted too: the discriminant alone must fill
      // the enum.
      {"#[repr(u32)] enum E { A(u32), B }",
       block(twin("u32", "A, B,") + no_padding("E", {"EDiscriminant", "u32"}) +
             no_uninit_field("u32") + no_padding("E", {"EDiscriminant"})) +
           no_uninit_impl("E")},
      // Empty braces count as fields.
      {"#[repr(u8)] enum E { A {}, B }",
       block(twin("u8", "A, B,") + no_padding("E", {"EDiscriminant"}) +
             no_padding("E", {"EDiscriminant"})) +
           no_uninit_impl("E")},
      {"#[repr(C)] enum E { A { x: u32, y: [u8; 4] } = 2, B() }",
       block(twin("C", "A = 2, B,") +
             no_padding("E", {"EDiscriminant", "u32", "[u8; 4]"}) +
             no_uninit_field("u32") + no_uninit_field("[u8; 4]") +
             no_padding("E", {"EDiscriminant"})) +
           no_uninit_impl("E")},
      // Alignment stays off the twin.
      {"#[repr(i16, align(4))] enum E { A(i16) }",
       block(twin("i16", "A,") + no_padding("E", {"EDiscriminant", "i16"}) +
             no_uninit_field("i16")) +
           no_uninit_impl("E")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(expand_tokens(DeriveKind::NoUninit, c.source),
              tokens_of(c.expected));
  }
}

TEST(NoUninitTest, Refusals) {
  const ErrorCase cases[] = {
      // Row 1.
      {"#[repr(C)] #[repr(C)] struct S;", text_of(Diag::kConflictingRepr),
       "site", "site"},
      {"#[repr(C, C)] enum E { A }",
       text_of(Diag::kUnexpectedEndOfInput, text_of(Diag::kDuplicateRepr)),
       "1:12", "1:12"},
      // Row 2, whatever the representation, before generics.
      {"union U { a: u8 }", kUnion, "site", "site"},
      {"#[repr(C)] union U<T> { a: T }", kUnion, "site", "site"},
      // Row 4.
      {"struct S { a: u8 }", kStructRepr, "site", "site"},
      {"#[repr(u8)] struct S;", kStructRepr, "site", "site"},
      {"#[repr(C, u8)] struct S;", kStructRepr, "site", "site"},
      {"#[repr(align(8))] struct S;", kStructRepr, "site", "site"},
      // Row 6.
      {"enum E { A(u32) }", kEnumWithFieldsRepr, "site", "site"},
      {"#[repr(align(2))] enum E { A, B() }", kEnumWithFieldsRepr, "site",
       "site"},
      // Row 8: C and an integer together are refused without fields.
      {"enum E { A, B }", kFieldlessEnumRepr, "site", "site"},
      {"#[repr(C, u8)] enum E { A, B }", kFieldlessEnumRepr, "site", "site"},
      {"#[repr(transparent)] enum E { A }", kFieldlessEnumRepr, "site", "site"},
      // Row 9: over the whole first generic parameter.
      {"#[repr(u8)] enum E<T> { A(T) }", kGenericMessage, "1:20", "1:20"},
      {"#[repr(u8)] enum E<T> { A, B }", kGenericMessage, "1:20", "1:20"},
      {"#[repr(C)] struct R<'a> { x: &'a u8 }", kGenericMessage, "1:21",
       "1:22"},
      {"#[repr(packed(2))] struct S<const N: usize, T>([T; N]);",
       kGenericMessage, "1:29", "1:38"},
      {"#[repr(C)] struct G<T: Copy = u8>(T);", kGenericMessage, "1:21",
       "1:31"},
      // Row 13: a transparent enum has no tag for the twin; reported at
      // the attribute that made it transparent, even when generic.
      {"#[repr(transparent)] enum E { A(u8) }", kUnreachable, "1:1", "1:20"},
      {"#[repr(align(4))] #[repr(transparent)] enum E<T> { A(T) }",
       kUnreachable, "1:19", "1:38"},
  };
  expect_each_error(DeriveKind::NoUninit, cases);
}

}  // namespace
}  // namespace trelmo::testing
