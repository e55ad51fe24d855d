// derive(ByteEq) and derive(ByteHash): the fixed impls with the generics as
// written, the crate path, and the only two ways they can fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/derive_test.h"

namespace trelmo::testing {
namespace {

// The two ByteEq impls for `impl«generics» ... for «self_type»`.
std::string byte_eq(const std::string& generics, const std::string& self_type,
                    const std::string& crate_path = "::trelmo") {
  return "#[automatically_derived] impl" + generics +
         " ::core::cmp::PartialEq for " + self_type +
         " { #[inline] #[must_use] fn eq(&self, __other: &Self) -> "
         "::core::primitive::bool { " +
         crate_path + "::bytes_of(self) == " + crate_path +
         "::bytes_of(__other) } } #[automatically_derived] impl" + generics +
         " ::core::cmp::Eq for " + self_type + " {}";
}

std::string byte_hash(const std::string& generics, const std::string& self_type,
                      const std::string& crate_path = "::trelmo") {
  return "#[automatically_derived] impl" + generics +
         " ::core::hash::Hash for " + self_type +
         " { #[inline] fn hash<__H: ::core::hash::Hasher>(&self, "
         "__state: &mut __H) { ::core::hash::Hash::hash_slice(" +
         crate_path +
         "::bytes_of(self), __state) } #[inline] fn hash_slice<__H: "
         "::core::hash::Hasher>(__data: &[Self], __state: &mut __H) { "
         "::core::hash::Hash::hash_slice(" +
         crate_path +
         "::cast_slice::<_, ::core::primitive::u8>(__data), __state) } }";
}

struct ByteCase {
  const char* source;
  std::string generics;
  std::string self_type;
  std::string crate_path = "::trelmo";
};

// Both derives print the same generics and honour the same crate path, so
// one table serves both.
const std::vector<ByteCase>& byte_cases() {
  static const std::vector<ByteCase> cases = {
      {"struct Test { a: u32, b: char, c: f32 }", "", "Test"},
      // No bound is added for any parameter.
      {"struct Test<const N: usize> { a: [u32; N] }", "<const N: usize>",
       "Test<N>"},
      {"struct G<T> where T: Copy { a: T }", "<T>", "G<T> where T: Copy"},
      // Bounds kept, defaults dropped, lifetimes first.
      {"pub(crate) struct G<T: Copy = u8, 'a>(&'a T);", "<'a, T: Copy>",
       "G<'a, T>"},
      // A parameter the user named `H` does not meet the hasher's.
      {"struct Hashed<H>(H);", "<H>", "Hashed<H>"},
      // The body is not looked at: enums and unions are alike.
      {"#[repr(u8)] enum E { A, B(u8) = 4 }", "", "E"},
      {"union U { a: u32, b: f32 }", "", "U"},
      // The crate path, from an attribute another derive declares.
      {"#[derive(NoUninit, ByteEq)] #[trelmo(crate = \"other::path\")] "
       "struct S(u8);",
       "", "S", "other::path"},
  };
  return cases;
}

TEST(ByteEqHashTest, ByteEqImpls) {
  for (const ByteCase& c : byte_cases()) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(expand_tokens(DeriveKind::ByteEq, c.source),
              tokens_of(byte_eq(c.generics, c.self_type, c.crate_path)));
  }
}

TEST(ByteEqHashTest, ByteHashImpls) {
  for (const ByteCase& c : byte_cases()) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(expand_tokens(DeriveKind::ByteHash, c.source),
              tokens_of(byte_hash(c.generics, c.self_type, c.crate_path)));
  }
}

TEST(ByteEqHashTest, Refusals) {
  const std::string kNotAString = text_of(Diag::kCratePathNotAString);
  for (DeriveKind derive : {DeriveKind::ByteEq, DeriveKind::ByteHash}) {
    SCOPED_TRACE(std::string(derive_name(derive)));
    std::vector<CompileError> errors =
        expand_errors(derive, "#[trelmo(crate = 5)] struct S(u8);");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, kNotAString);
    EXPECT_EQ(errors[0].start, "site");
    EXPECT_EQ(errors[0].end, "site");

    // Not an item declaration: only the parser's error comes back.
    EXPECT_EQ(expand_errors(derive, "fn f() {}").size(), 1u);
    EXPECT_EQ(expand_errors(derive, "struct S; struct T;").size(), 1u);
  }
}

}  // namespace
}  // namespace trelmo::testing
