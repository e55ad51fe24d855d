// derive(Contiguous): the range of the discriminants written into the impl,
// and the order of its checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/derive_test.h"

namespace trelmo::testing {
namespace {

const std::string kNeedsRepr = text_of(Diag::kContiguousRepr);
const std::string kOnlyEnums = text_of(Diag::kOnlyEnums);
const std::string kFieldless = text_of(Diag::kContiguousFieldless);
const std::string kGap = text_of(Diag::kContiguousGap);

// Replaces the identifier `word` in a token text by `text`.
std::string replace_word(std::string tokens, const std::string& word,
                         const std::string& text) {
  size_t at = tokens.find(word);
  if (at != std::string::npos) tokens.replace(at, word.size(), text);
  return tokens;
}

// The tokens of the impl for `«self_type»` (`E`, or `E<T> where ...`) with
// the body for integer type `int_type` and the range [min, max]. The
// literals are spliced in after lexing: a negative one is a single token
// here, which source text cannot spell.
std::string impl(const std::string& self_type, const std::string& int_type,
                 const std::string& min, const std::string& max,
                 const std::string& crate_path = "::trelmo",
                 const std::string& generics = "") {
  const std::string int_path = "::core::primitive::" + int_type;
  const std::string as_trait = "<Self as " + crate_path + "::Contiguous>::";
  std::string tokens = tokens_of(
      "#[automatically_derived] unsafe impl" + generics + " " + crate_path +
      "::Contiguous for " + self_type + " { type Int = " + int_path +
      "; #[allow(clippy::missing_docs_in_private_items)] "
      "const MIN_VALUE: " +
      int_path +
      " = min_literal; #[allow(clippy::missing_docs_in_private_items)] "
      "const MAX_VALUE: " +
      int_path +
      " = max_literal; #[inline] fn from_integer(__value: " + as_trait +
      "Int) -> ::core::option::Option<Self> { "
      "#[allow(clippy::manual_range_contains)] if " +
      as_trait + "MIN_VALUE <= __value && __value <= " + as_trait +
      "MAX_VALUE { ::core::option::Option::Some(unsafe { "
      "::core::mem::transmute(__value) }) } else { "
      "::core::option::Option::None } } #[inline] fn into_integer(self) -> " +
      as_trait + "Int { self as " + int_path + " } }");
  return replace_word(replace_word(tokens, "min_literal", min), "max_literal",
                      max);
}

TEST(ContiguousTest, Ranges) {
  struct Case {
    const char* source;
    std::string expected;
  };
  const Case cases[] = {
      {"#[repr(u8)] enum E { A, B, C }", impl("E", "u8", "0", "2")},
      {"#[repr(i8)] enum E { A = -2, B, C, D }", impl("E", "i8", "-2", "1")},
      // Order does not matter, only the range and the count.
      {"#[repr(u8)] enum E { A = 2, B = 0, C = 1 }", impl("E", "u8", "0", "2")},
      {"#[repr(u16)] enum E { A = 7 }", impl("E", "u16", "7", "7")},
      // Repeated values pass the count (the compiler refuses them).
      {"#[repr(u8)] enum E { A = 0, B = 0, C = 2 }", impl("E", "u8", "0", "2")},
      // Implicit values continue from explicit ones, byte literals count,
      // and every declared variant takes part, whatever its attributes.
      {"#[repr(i32)] enum E { A = -1, B, #[cfg(any())] C, D = b'\\x02' }",
       impl("E", "i32", "-1", "2")},
      // An alignment must add no padding: asserted before the impl.
      {"#[repr(u8, align(4))] enum E { A = 0x10, B }",
       tokens_of("const _: () = { ::core::assert!(::core::mem::size_of::<E>() "
                 "== ::core::mem::size_of::<::core::primitive::u8>(), "
                 "\"derive(Contiguous) was applied to a type with padding\""
                 ",); };") +
           " " + impl("E", "u8", "16", "17")},
      // Unsigned types count on past the signed maximum.
      {"#[repr(u128)] enum E { A = 170141183460469231731687303715884105727, "
       "B }",
       impl("E", "u128", "170141183460469231731687303715884105727",
            "170141183460469231731687303715884105728")},
      {"#[repr(isize)] enum E { A = -3, B = --0, C = -2, D }",
       impl("E", "isize", "-3", "0")},
      // The edges of 128-bit values, printed as one literal each.
      {"#[repr(i128)] enum E { A = 170141183460469231731687303715884105727 }",
       impl("E", "i128", "170141183460469231731687303715884105727",
            "170141183460469231731687303715884105727")},
      {"#[repr(i128)] enum E { A = -170141183460469231731687303715884105727, "
       "B }",
       impl("E", "i128", "-170141183460469231731687303715884105727",
            "-170141183460469231731687303715884105726")},
      {"#[repr(u64)] enum E { A = 18446744073709551614, B }",
       impl("E", "u64", "18446744073709551614", "18446744073709551615")},
      // The main impl carries the added bounds; the crate path is honoured.
      {"#[repr(u8)] enum E<T> where T: Copy { A }",
       impl("E<T> where T: Copy, T: ::trelmo::Contiguous", "u8", "0", "0",
            "::trelmo", "<T>")},
      {"#[trelmo(crate = \"k\")] #[repr(usize)] enum E { A, B }",
       impl("E", "usize", "0", "1", "k")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(expand_tokens(DeriveKind::Contiguous, c.source), c.expected);
  }
}

TEST(ContiguousTest, Refusals) {
  const ErrorCase cases[] = {
      // The representation first, then the declaration kind.
      {"#[repr(u8, u8)] enum E { A }",
       text_of(Diag::kUnexpectedEndOfInput, text_of(Diag::kDuplicateRepr)),
       "1:14", "1:14"},
      {"#[repr(u8)] #[repr(C)] enum E { A }", text_of(Diag::kConflictingRepr),
       "site", "site"},
      {"#[repr(C, u8)] enum E { A }", kNeedsRepr, "site", "site"},
      {"#[repr(C)] enum E { A }", kNeedsRepr, "site", "site"},
      {"#[repr(transparent)] enum E { A }", kNeedsRepr, "site", "site"},
      {"enum E { A, B(u8) }", kNeedsRepr, "site", "site"},
      {"struct S;", kNeedsRepr, "site", "site"},
      {"#[repr(u8)] struct S;", kOnlyEnums, "site", "site"},
      {"#[repr(u8)] union U { a: u8 }", kOnlyEnums, "site", "site"},
      // Fields of any shape, over the whole declaration (its first token to
      // the brace group), before any discriminant is evaluated.
      {"#[repr(u8)] enum E { A, B() }", kFieldless, "1:1", "1:20"},
      {"#[repr(u8)] enum E { A {}, B }", kFieldless, "1:1", "1:20"},
      {"#[repr(u8)]\npub enum E { A = X, B(u8) }", kFieldless, "1:1", "2:12"},
      // Discriminants that cannot be evaluated, before the range.
      {"#[repr(u8)] enum E { A = X }", text_of(Diag::kNotAnInteger), "site",
       "site"},
      {"#[repr(u8)] enum E { A = 0, B = 5, C = 1 + 1 }",
       text_of(Diag::kNotAnInteger), "site", "site"},
      {"#[repr(i128)] enum E { A = 170141183460469231731687303715884105728 }",
       text_of(Diag::kNumberTooLarge), "1:28", "1:28"},
      // Gaps, and the empty enum, whose wrapped range is 1 wide.
      {"#[repr(u8)] enum E { A = 0, B = 2 }", kGap, "site", "site"},
      {"#[repr(u8)] enum E { A, B = 3, C }", kGap, "site", "site"},
      {"#[repr(u8)] enum E {}", kGap, "site", "site"},
      // An implicit value after the signed maximum wraps to the minimum; the
      // range's difference then wraps to -1 against a count less one of 1.
      {"#[repr(i128)] enum E { A = 170141183460469231731687303715884105727, "
       "B }",
       kGap, "site", "site"},
  };
  expect_each_error(DeriveKind::Contiguous, cases);
}

}  // namespace
}  // namespace trelmo::testing
