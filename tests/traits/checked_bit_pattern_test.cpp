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
  const std::string kUnion = text_of(Diag::kCheckedUnion);
  const std::string kStruct = text_of(Diag::kCheckedStructRepr);
  const std::string kEnumWithFields = text_of(Diag::kCheckedEnumWithFieldsRepr);
  const std::string kFieldlessEnum = text_of(Diag::kCheckedFieldlessEnumRepr);
  const std::string kGenerics = text_of(Diag::kCheckedGenerics);
  const std::string kTransparent = text_of(Diag::kCheckedTransparentVariants);
  const ErrorCase kCases[] = {
      {"#[repr(C)] union U { a: u8 }", kUnion, "site", "site"},
      {"struct S { a: u8 }", kStruct, "site", "site"},
      {"#[repr(packed)] struct S { a: u8 }", kStruct, "site", "site"},
      {"#[repr(u8)] struct S { a: u8 }", kStruct, "site", "site"},
      {"#[repr(C, u8)] struct S { a: u8 }", kStruct, "site", "site"},
      {"enum E { A(u8), B }", kEnumWithFields, "site", "site"},
      {"enum E { A {}, B }", kEnumWithFields, "site", "site"},
      {"#[repr(align(4))] enum E { A() }", kEnumWithFields, "site", "site"},
      {"enum E { A, B }", kFieldlessEnum, "site", "site"},
      {"enum E {}", kFieldlessEnum, "site", "site"},
      {"#[repr(transparent)] enum E { A }", kFieldlessEnum, "site", "site"},
      {"#[repr(C, u8)] enum E { A, B }", kFieldlessEnum, "site", "site"},
      {"#[repr(C)] struct G<T> { a: T }", kGenerics, "site", "site"},
      {"#[repr(C)] struct G<'a> { a: &'a u8 }", kGenerics, "site", "site"},
      {"#[repr(C)] struct G<const N: usize> { a: [u8; N] }", kGenerics, "site",
       "site"},
      {"#[repr(u8)] enum E<T> { A(T) }", kGenerics, "site", "site"},
      {"#[repr(transparent)] enum E { A(u8), B(u8) }", kTransparent, "site",
       "site"},
      // Representation before generics, generics before discriminants.
      {"struct G<T> { a: T }", kStruct, "site", "site"},
      {"#[repr(u8)] enum E<T> { A = X, B(T) }", kGenerics, "site", "site"},
      {"#[repr(u8)] enum E { A = X, B }", text_of(Diag::kNotAnInteger), "site",
       "site"},
      // A late variant's discriminant suppresses everything before it.
      {"#[repr(u8)] enum E { A(u8), B(u8) = X }", text_of(Diag::kNotAnInteger),
       "site", "site"},
      {"#[repr(C, u8)] enum E { A(u8) = 1 + 1 }", text_of(Diag::kNotAnInteger),
       "site", "site"},
  };
  expect_each_error(DeriveKind::CheckedBitPattern, kCases);
}

// A malformed `repr` is reported before anything else, at its own span.
TEST(CheckedBitPatternTest, ReprErrorsComeFirst) {
  std::vector<CompileError> errors = expand_errors(
      DeriveKind::CheckedBitPattern, "#[repr(Rust)] union U<T> { a: T }");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, text_of(Diag::kUnexpectedEndOfInput,
                                       text_of(Diag::kUnrecognizedRepr)));
  EXPECT_EQ(errors[0].start, "1:12");
}

// A fieldless enum's whole output is its impl: `Bits` is the tag integer and
// the check a range when the discriminants fill one, else `matches!`. The
// values are read as the tag holds them: unsigned for an unsigned integer,
// and for a C tag that the compiler makes an `unsigned int`.
TEST(CheckedBitPatternTest, FieldlessEnumChecks) {
  const std::string c_tag =
      "<[::core::primitive::u8; ::core::mem::size_of::<E>()] as "
      "::trelmo::derive::EnumTagIntegerBytes>::";
  struct Case {
    const char* source;
    std::string bits;
    const char* check;
  };
  const Case kCases[] = {
      {"#[repr(u8)] enum E { A, B, C }", "u8", "*__bits >= 0 && *__bits <= 2"},
      {"#[repr(u8)] enum E { A = 1, B = 5, C = 3 }", "u8",
       "::core::matches!(*__bits, 1 | 5 | 3)"},
      // Contiguous in value though not in order.
      {"#[repr(u8)] enum E { B = 2, A = 1 }", "u8",
       "*__bits >= 1 && *__bits <= 2"},
      {"#[repr(i8)] enum E { A = -1, B, C }", "i8",
       "*__bits >= NEG1 && *__bits <= 1"},
      {"#[repr(i16)] enum E { A = -3, B = 3 }", "i16",
       "::core::matches!(*__bits, NEG3 | 3)"},
      {"#[repr(u8)] enum E { A = 7 }", "u8", "*__bits >= 7 && *__bits <= 7"},
      {"#[repr(u64)] enum E {}", "u64", "false"},
      // Signed order: the implicit successor of the maximum wraps to the
      // minimum, and the two are far apart.
      {"#[repr(i128)] enum E { A = 170141183460469231731687303715884105727, "
       "B }",
       "i128",
       "::core::matches!(*__bits, 170141183460469231731687303715884105727 | "
       "NEGMIN)"},
      // Unsigned order: the successor is 2^127, right after it.
      {"#[repr(u128)] enum E { A = 170141183460469231731687303715884105727, "
       "B }",
       "u128",
       "*__bits >= 170141183460469231731687303715884105727 && "
       "*__bits <= 170141183460469231731687303715884105728"},
      {"#[repr(usize)] enum E { A = 0, B = 0xffff_ffff }", "usize",
       "::core::matches!(*__bits, 0 | 4294967295)"},
      {"#[repr(C)] enum E { A, B }", c_tag + "Integer",
       "*__bits >= 0 && *__bits <= 1"},
      // A C tag is an `int` while the values fit one.
      {"#[repr(C)] enum E { A = -1, B = 0x7fff_ffff }", c_tag + "Integer",
       "::core::matches!(*__bits, NEG1 | 2147483647)"},
      {"#[repr(C)] enum E { A = 0, B = 0xffff_ffff }", c_tag + "Unsigned",
       "::core::matches!(*__bits, 0 | 4294967295)"},
      {"#[repr(C)] enum E { A = -1, B = 0xffff_ffff }", c_tag + "Integer",
       "::core::matches!(*__bits, NEG1 | 4294967295)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    std::string bits = c.bits.find('<') == std::string::npos
                           ? "::core::primitive::" + c.bits
                           : c.bits;
    std::string expected =
        "#[automatically_derived] unsafe impl ::trelmo::CheckedBitPattern for "
        "E { type Bits = " +
        bits +
        "; #[inline] #[allow(clippy::double_comparisons)] "
        "fn is_valid_bit_pattern(__bits: &<Self as "
        "::trelmo::CheckedBitPattern>::Bits) -> ::core::primitive::bool { " +
        c.check + " } }";
    EXPECT_EQ(checked_tokens(c.source), with_negatives(tokens_of(expected)));
  }
}

// An alignment pads a fieldless enum beyond its tag: `Bits` is then a struct
// of the tag with the enum's alignment, asserted to have the enum's layout.
// (A C tag is sized by the unaligned twin.)
TEST(CheckedBitPatternTest, AlignedFieldlessEnumBits) {
  const std::string layout =
      "const _: () = { ::core::assert!(::core::mem::size_of::<EBits>() == "
      "::core::mem::size_of::<E>() && ::core::mem::align_of::<EBits>() == "
      "::core::mem::align_of::<E>(), \"derive(CheckedBitPattern) could not "
      "give the bits type the layout of this type\",); };";
  std::string int_tag = checked_tokens("#[repr(u8, align(4))] enum E { A, B }");
  std::string c_tag =
      checked_tokens("#[repr(C)] #[repr(align(8))] pub enum E { A = 3 }");
  for (const std::string& piece : std::vector<std::string>{
           "#[derive(::core::clone::Clone, ::core::marker::Copy, "
           "::trelmo::AnyBitPattern)] #[repr(C, align(4))] "
           "struct EBits { tag: ::core::primitive::u8, }",
           layout, "type Bits = EBits;",
           "-> ::core::primitive::bool { __bits.tag >= 0 && __bits.tag <= 1 "
           "}"}) {
    EXPECT_NE(int_tag.find(tokens_of(piece)), std::string::npos) << piece;
  }
  for (const std::string& piece : std::vector<std::string>{
           "#[repr(C)] #[allow(dead_code)] enum EDiscriminant { A = 3, }",
           "#[repr(C, align(8))] pub struct EBits { tag: "
           "<[::core::primitive::u8; ::core::mem::size_of::<EDiscriminant>()] "
           "as "
           "::trelmo::derive::EnumTagIntegerBytes>::Integer, }",
           layout, "__bits.tag >= 3 && __bits.tag <= 3"}) {
    EXPECT_NE(c_tag.find(tokens_of(piece)), std::string::npos) << piece;
  }
  // The enums with fields carry the alignment on their bits type already.
  EXPECT_NE(checked_tokens("#[repr(u8, align(2))] enum E { A(u8) }")
                .find(tokens_of(layout)),
            std::string::npos);
  EXPECT_EQ(checked_tokens("#[repr(u8)] enum E { A(u8) }").find("align_of"),
            std::string::npos);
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
      {"#[repr(u128)] enum E { A(u8) = "
       "170141183460469231731687303715884105727, "
       "B(u8) }",
       {"170141183460469231731687303715884105727",
        "170141183460469231731687303715884105728"}},
      {"#[repr(C, u32)] enum E { A(u8) = 0xffff_fffe, B(u8) }",
       {"4294967294", "4294967295"}},
  };
  const char* const kVariants[] = {"A", "B", "C"};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    bool tag_first = std::string(c.source).find("C,") == std::string::npos;
    std::string arms;
    for (size_t i = 0; i < c.values.size(); ++i) {
      std::string v = kVariants[i];
      arms += std::string(c.values[i]) +
              " => { let __payload = unsafe { &__bits." +
              (tag_first ? "" : "payload.") + v + " }; <EVariant" + v +
              " as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern("
              "__payload) }";
    }
    std::string match = std::string("match ") +
                        (tag_first ? "unsafe { __bits.__tag }" : "__bits.tag") +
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
        "#[automatically_derived] unsafe impl ::trelmo::CheckedBitPattern for "
        "r#type",
        "type Bits = typeBits;"}) {
    EXPECT_NE(structure.find(tokens_of(piece)), std::string::npos) << piece;
  }

  std::string tag_first =
      checked_tokens("#[repr(u8)] enum r#type { r#match(u8), B }");
  for (const char* piece :
       {"{ __tag: ::core::primitive::u8, "
        "r#match: <typeVariantmatch as ::trelmo::CheckedBitPattern>::Bits, "
        "B: <typeVariantB as ::trelmo::CheckedBitPattern>::Bits, }",
        "struct typeVariantmatch(::core::primitive::u8, u8);",
        "struct typeVariantB(::core::primitive::u8,);",
        "let __payload = unsafe { &__bits.r#match }; <typeVariantmatch as "
        "::trelmo::CheckedBitPattern>::is_valid_bit_pattern(__payload)"}) {
    EXPECT_NE(tag_first.find(tokens_of(piece)), std::string::npos) << piece;
  }

  std::string tagged =
      checked_tokens("#[repr(C, u8)] enum r#enum { r#in(u8) }");
  for (const char* piece :
       {"{ tag: ::core::primitive::u8, payload: enumVariants, }",
        "{ r#in: <enumVariantin as ::trelmo::CheckedBitPattern>::Bits, }",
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
       {"pub(crate) struct EVariantA(::core::primitive::u8, u16, [u8; 2]);",
        "pub(crate) struct EVariantB(::core::primitive::u8,);",
        "pub(crate) struct EVariantC(::core::primitive::u8,);",
        "pub(crate) union EBits"}) {
    EXPECT_NE(out.find(tokens_of(piece)), std::string::npos) << piece;
  }
  EXPECT_EQ(count_of(out, "the x"), 0u);
  EXPECT_EQ(count_of(out, tokens_of("#[allow(unused)]")), 0u);
}

// With a crate path the user wrote, every generated type with a nested
// derive carries the user's literal right after its derive attribute; with
// the default path none does. A struct's bits type has no nested derive: its
// impls name the written path themselves.
TEST(CheckedBitPatternTest, NestedDerivesCarryTheWrittenCratePath) {
  struct Case {
    const char* item;
    size_t generated_with_derive;
  };
  const Case kCases[] = {
      {"#[repr(C)] struct S { a: bool }", 0},
      {"#[repr(C)] struct U;", 0},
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
         {"#[derive(::core::clone::Clone, ::core::marker::Copy, "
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
      "#[trelmo(crate = r\"::tm\")] #[repr(u8)] enum E { A(bool) }");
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
