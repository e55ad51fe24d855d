// The CheckedBitPattern derive: which declarations it refuses and why, the
// validity check of fieldless enums and the arms of enums with fields, the
// generated names, and the crate-path attribute that the nested derives of
// generated types read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/derive_test.h"

namespace trelmo::testing {
namespace {

std::string checked_tokens(const std::string& source) {
  return expand_tokens(DeriveKind::CheckedBitPattern, source);
}

// `tokens_of` lexes `-1` as two tokens; the derive writes a negative
// discriminant as one literal. Expectations spell it `NEG1` and so on.
std::string with_negatives(std::string tokens) {
  const std::pair<const char*, const char*> kNegatives[] = {
      {"NEG1", "-1"},
      {"NEG3", "-3"},
      {"NEGMIN", "-170141183460469231731687303715884105728"}};
  for (const auto& [word, literal] : kNegatives) {
    for (size_t at = tokens.find(word); at != std::string::npos;
         at = tokens.find(word)) {
      tokens.replace(at, std::string(word).size(), literal);
    }
  }
  return tokens;
}

size_t count_of(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + piece.size())) {
    ++count;
  }
  return count;
}

// Each declaration gets exactly one error at the call site; where a
// declaration has several faults, the first in derive order decides.
TEST(CheckedBitPatternTest, RefusesWithOneErrorAtTheCallSite) {
  const char* const kUnion =
      "CheckedBitPattern can only be derived on enums and structs";
  const char* const kStruct =
      "CheckedBitPattern derive requires the struct to be #[repr(C)] or "
      "#[repr(transparent)]";
  const char* const kEnumWithFields =
      "CheckedBitPattern requires an explicit repr annotation because "
      "`repr(Rust)` doesn't have a specified type layout";
  const char* const kFieldlessEnum =
      "CheckedBitPattern requires the enum to be #[repr(C)] or #[repr(Int)]";
  const char* const kGenerics =
      "CheckedBitPattern cannot be derived for structs containing generic "
      "parameters";
  const char* const kTransparent =
      "enums with more than one variant cannot be transparent";
  struct Case {
    const char* source;
    const char* message;
  };
  const Case kCases[] = {
      {"#[repr(C)] union U { a: u8 }", kUnion},
      {"struct S { a: u8 }", kStruct},
      {"#[repr(packed)] struct S { a: u8 }", kStruct},
      {"#[repr(u8)] struct S { a: u8 }", kStruct},
      {"#[repr(C, u8)] struct S { a: u8 }", kStruct},
      {"enum E { A(u8), B }", kEnumWithFields},
      {"enum E { A {}, B }", kEnumWithFields},
      {"#[repr(align(4))] enum E { A() }", kEnumWithFields},
      {"enum E { A, B }", kFieldlessEnum},
      {"enum E {}", kFieldlessEnum},
      {"#[repr(transparent)] enum E { A }", kFieldlessEnum},
      {"#[repr(C, u8)] enum E { A, B }", kFieldlessEnum},
      {"#[repr(C)] struct G<T> { a: T }", kGenerics},
      {"#[repr(C)] struct G<'a> { a: &'a u8 }", kGenerics},
      {"#[repr(C)] struct G<const N: usize> { a: [u8; N] }", kGenerics},
      {"#[repr(u8)] enum E<T> { A(T) }", kGenerics},
      {"#[repr(transparent)] enum E { A(u8), B(u8) }", kTransparent},
      // Representation before generics, generics before discriminants.
      {"struct G<T> { a: T }", kStruct},
      {"#[repr(u8)] enum E<T> { A = X, B(T) }", kGenerics},
      {"#[repr(u8)] enum E { A = X, B }", "Not an integer expression"},
      // A late variant's discriminant suppresses everything before it.
      {"#[repr(u8)] enum E { A(u8), B(u8) = X }", "Not an integer expression"},
      {"#[repr(C, u8)] enum E { A(u8) = 1 + 1 }", "Not an integer expression"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    std::vector<CompileError> errors =
        expand_errors(DeriveKind::CheckedBitPattern, c.source);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, c.message);
    EXPECT_EQ(errors[0].start, "site");
    EXPECT_EQ(errors[0].end, "site");
  }
}

// A malformed `repr` is reported before anything else, at its own span.
TEST(CheckedBitPatternTest, ReprErrorsComeFirst) {
  std::vector<CompileError> errors = expand_errors(
      DeriveKind::CheckedBitPattern, "#[repr(Rust)] union U<T> { a: T }");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message,
            "unexpected end of input, unrecognized representation hint");
  EXPECT_EQ(errors[0].start, "1:12");
}

// A fieldless enum's whole output is its impl: `Bits` is the tag integer and
// the check a range when the discriminants fill one, else `matches!`.
TEST(CheckedBitPatternTest, FieldlessEnumChecks) {
  struct Case {
    const char* source;
    const char* bits;
    const char* check;
  };
  const Case kCases[] = {
      {"#[repr(u8)] enum E { A, B, C }", "u8", "*bits >= 0 && *bits <= 2"},
      {"#[repr(u8)] enum E { A = 1, B = 5, C = 3 }", "u8",
       "matches!(*bits, 1 | 5 | 3)"},
      // Contiguous in value though not in order.
      {"#[repr(u8)] enum E { B = 2, A = 1 }", "u8", "*bits >= 1 && *bits <= 2"},
      {"#[repr(i8)] enum E { A = -1, B, C }", "i8",
       "*bits >= NEG1 && *bits <= 1"},
      {"#[repr(i16)] enum E { A = -3, B = 3 }", "i16",
       "matches!(*bits, NEG3 | 3)"},
      {"#[repr(u8)] enum E { A = 7 }", "u8", "*bits >= 7 && *bits <= 7"},
      {"#[repr(u64)] enum E {}", "u64", "false"},
      // Signed order: the implicit successor of the maximum wraps to the
      // minimum, and the two are far apart.
      {"#[repr(i128)] enum E { A = 170141183460469231731687303715884105727, "
       "B }",
       "i128",
       "matches!(*bits, 170141183460469231731687303715884105727 | NEGMIN)"},
      {"#[repr(C)] enum E { A, B }",
       "<[::core::primitive::u8; ::core::mem::size_of::<E>()] as "
       "::trelmo::derive::EnumTagIntegerBytes>::Integer",
       "*bits >= 0 && *bits <= 1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    std::string expected =
        std::string(
            "unsafe impl ::trelmo::CheckedBitPattern for E { "
            "type Bits = ") +
        c.bits +
        "; #[inline] #[allow(clippy::double_comparisons)] "
        "fn is_valid_bit_pattern(bits: &Self::Bits) -> bool { " +
        c.check + " } }";
    EXPECT_EQ(checked_tokens(c.source), with_negatives(tokens_of(expected)));
  }
}

// The arms of an enum with fields follow the discriminants; a negative one
// is one literal.
TEST(CheckedBitPatternTest, EnumWithFieldsArms) {
  struct Case {
    const char* source;
    std::vector<const char*> values;
  };
  const Case kCases[] = {
      {"#[repr(u8)] enum E { A(u8), B(u8), C }", {"0", "1", "2"}},
      {"#[repr(i8)] enum E { A(u8) = -1, B(u8) }", {"NEG1", "0"}},
      {"#[repr(C, u8)] enum E { A(u8) = 5, B(u8) }", {"5", "6"}},
  };
  const char* const kVariants[] = {"A", "B", "C"};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    bool tag_first = std::string(c.source).find("C,") == std::string::npos;
    std::string arms;
    for (size_t i = 0; i < c.values.size(); ++i) {
      std::string v = kVariants[i];
      arms += std::string(c.values[i]) + " => { let payload = unsafe { &bits." +
              (tag_first ? "" : "payload.") + v + " }; <EVariant" + v +
              " as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(payload) "
              "}";
    }
    std::string match = std::string("match ") +
                        (tag_first ? "unsafe { bits.__tag }" : "bits.tag") +
                        " { " + arms + " _ => false, }";
    EXPECT_NE(checked_tokens(c.source).find(with_negatives(tokens_of(match))),
              std::string::npos);
  }
}

// Generated names drop the `r#` of raw identifiers; copied names (fields,
// union members) keep it.
TEST(CheckedBitPatternTest, GeneratedNamesFromRawIdentifiers) {
  std::string structure =
      checked_tokens("#[repr(C)] struct r#type { r#fn: u8 }");
  for (const char* piece :
       {"pub struct typeBits { r#fn: <u8 as "
        "::trelmo::CheckedBitPattern>::Bits, }",
        "impl ::core::fmt::Debug for typeBits", "::core::stringify!(r#fn)",
        "unsafe impl ::trelmo::CheckedBitPattern for r#type",
        "type Bits = typeBits;"}) {
    EXPECT_NE(structure.find(tokens_of(piece)), std::string::npos) << piece;
  }

  std::string tag_first =
      checked_tokens("#[repr(u8)] enum r#type { r#match(u8), B }");
  for (const char* piece :
       {"union typeBits { __tag: u8, r#match: typeVariantmatchBits, "
        "B: typeVariantBBits, }",
        "struct typeVariantmatch(u8, u8);", "struct typeVariantB(u8,);",
        "let payload = unsafe { &bits.r#match }; <typeVariantmatch as "
        "::trelmo::CheckedBitPattern>::is_valid_bit_pattern(payload)"}) {
    EXPECT_NE(tag_first.find(tokens_of(piece)), std::string::npos) << piece;
  }

  std::string tagged =
      checked_tokens("#[repr(C, u8)] enum r#enum { r#in(u8) }");
  for (const char* piece :
       {"struct enumBits { tag: u8, payload: enumVariants, }",
        "union enumVariants { r#in: enumVariantinBits, }",
        "struct enumVariantin(u8);"}) {
    EXPECT_NE(tagged.find(tokens_of(piece)), std::string::npos) << piece;
  }
}

// Variant structs keep only the field types: names, attributes, doc
// comments and visibilities go.
TEST(CheckedBitPatternTest, VariantStructsKeepOnlyTypes) {
  std::string out = checked_tokens(
      "#[repr(u8)] pub(crate) enum E {\n"
      "  A { /// the x\n #[allow(unused)] pub x: u16, y: [u8; 2] },\n"
      "  B {},\n"
      "  C(),\n"
      "}");
  for (const char* piece :
       {"pub(crate) struct EVariantA(u8, u16, [u8; 2]);",
        "pub(crate) struct EVariantB(u8,);",
        "pub(crate) struct EVariantC(u8,);", "pub(crate) union EBits"}) {
    EXPECT_NE(out.find(tokens_of(piece)), std::string::npos) << piece;
  }
  EXPECT_EQ(count_of(out, "the x"), 0u);
  EXPECT_EQ(count_of(out, tokens_of("#[allow(unused)]")), 0u);
}

// With a crate path the user wrote, every generated type with a nested
// derive carries the user's literal right after its derive attribute; with
// the default path none does.
TEST(CheckedBitPatternTest, NestedDerivesCarryTheWrittenCratePath) {
  struct Case {
    const char* item;
    size_t generated_with_derive;
  };
  const Case kCases[] = {
      {"#[repr(C)] struct S { a: bool }", 1},
      {"#[repr(C)] struct U;", 1},
      {"#[repr(u8)] enum E { A(u8), B }", 3},   // bits union, 2 variants
      {"#[repr(C)] enum E { A(u8), B }", 4},    // bits, union, 2 variants
      {"#[repr(C, u16)] enum E { A(u8) }", 3},  // bits, union, 1 variant
      {"#[repr(transparent)] enum E { A(u8) }", 1},
      {"#[repr(u8)] enum E { A, B }", 0},
  };
  const std::string attribute = tokens_of("#[trelmo(crate = \"tm\")]");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.item);
    std::string renamed =
        checked_tokens(std::string("#[trelmo(crate = \"tm\")] ") + c.item);
    EXPECT_EQ(count_of(renamed, attribute), c.generated_with_derive);
    size_t after_derive = 0;
    for (const char* derive :
         {"#[derive(Clone, Copy, tm::AnyBitPattern)]",
          "#[derive(::core::clone::Clone, ::core::marker::Copy, "
          "tm::AnyBitPattern)]",
          "#[derive(::core::clone::Clone, ::core::marker::Copy, "
          "tm::CheckedBitPattern)]"}) {
      after_derive += count_of(renamed, tokens_of(derive) + " " + attribute);
    }
    EXPECT_EQ(after_derive, c.generated_with_derive);
    EXPECT_EQ(count_of(renamed, tokens_of("::trelmo")), 0u);

    std::string plain = checked_tokens(c.item);
    EXPECT_EQ(count_of(plain, tokens_of("crate =")), 0u);
  }
}

// The literal is copied as written, the last `crate` winning.
TEST(CheckedBitPatternTest, CratePathLiteralIsCopied) {
  std::string raw = checked_tokens(
      "#[trelmo(crate = r\"::tm\")] #[repr(C)] struct S { a: bool }");
  EXPECT_NE(raw.find(tokens_of("#[trelmo(crate = r\"::tm\")]")),
            std::string::npos);
  std::string last = checked_tokens(
      "#[trelmo(other, crate = \"a\", crate = \"b::c\")] "
      "#[repr(transparent)] enum E { A(u8) }");
  EXPECT_NE(
      last.find(tokens_of("#[derive(::core::clone::Clone, "
                          "::core::marker::Copy, b::c::CheckedBitPattern)]"
                          " #[trelmo(crate = \"b::c\")] #[repr(C)]")),
      std::string::npos);
}

}  // namespace
}  // namespace trelmo::testing
