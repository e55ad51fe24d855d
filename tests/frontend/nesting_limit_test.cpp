// Nesting far past the parser's limit, through every derive: each answers
// with a compile error at the token where the nesting got too deep, or, for
// nesting inside tokens no derive reads, with its items; none exhausts the
// stack (this runs under AddressSanitizer too, whose frames are larger).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/entry.h"
#include "lexer/lexer.h"
#include "parser/parser.h"
#include "standalone/string_view_io.h"
#include "standalone/wire_peer.h"
#include "support/derive_test.h"

namespace trelmo::testing {
namespace {

constexpr int kNestingDeep = 10000;

std::string nesting_repeat(const std::string& piece, int count) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// `open` repeated, `middle`, `close` repeated.
std::string nesting_nest(const std::string& open, const std::string& middle,
                         const std::string& close, int depth) {
  return nesting_repeat(open, depth) + middle + nesting_repeat(close, depth);
}

constexpr DeriveKind kNestingDerives[] = {
    DeriveKind::Pod,
    DeriveKind::AnyBitPattern,
    DeriveKind::Zeroable,
    DeriveKind::NoUninit,
    DeriveKind::CheckedBitPattern,
    DeriveKind::TransparentWrapper,
    DeriveKind::Contiguous,
    DeriveKind::ByteEq,
    DeriveKind::ByteHash,
};

TEST(NestingLimitTest, TooDeepIsAnErrorAtTheDeepToken) {
  struct Case {
    const char* what;
    std::string source;
    // Where the error points, as `LINE:COL`: into the nesting, at the
    // level past the limit (the 257th `(` is at column 282).
    const char* at;
  };
  const Case cases[] = {
      {"groups in a type",
       "#[repr(C)] struct S { a: " +
           nesting_nest("(", "u8", ",)", kNestingDeep) + " }",
       "1:282"},
      {"array types",
       "#[repr(C)] struct S { a: " +
           nesting_nest("[", "u8", "; 1]", kNestingDeep) + " }",
       "1:282"},
      {"reference types",
       "#[repr(C)] struct S { a: " + nesting_repeat("&", kNestingDeep) + "u8 }",
       "1:282"},
      {"generic arguments",
       "#[repr(C)] struct S { a: " +
           nesting_nest("Vec<", "u8", ">", kNestingDeep) + " }",
       "1:1050"},
      {"parenthesised expressions",
       "#[repr(u8)] enum E { A = " + nesting_nest("(", "1", ")", kNestingDeep) +
           " }",
       "1:282"},
      {"unary expressions",
       "#[repr(i8)] enum E { A = " + nesting_repeat("-", kNestingDeep) + "1 }",
       "1:282"},
      {"closures",
       "#[repr(u8)] enum E { A = " + nesting_repeat("|x| ", kNestingDeep) +
           "1 }",
       "1:1047"},
      {"bounds of generic parameters",
       "struct S<T: " +
           nesting_nest("Iterator<Item = ", "u8", ">", kNestingDeep) +
           "> { a: T }",
       "1:4086"},
      {"a where clause",
       "struct S<T> where T: " +
           nesting_nest("Into<", "u8", ">", kNestingDeep) + " { a: T }",
       "1:1302"},
  };
  for (const Case& c : cases) {
    for (DeriveKind derive : kNestingDerives) {
      std::vector<CompileError> errors = expand_errors(derive, c.source);
      ASSERT_EQ(errors.size(), 1U) << c.what << ", " << derive_name(derive);
      EXPECT_EQ(errors[0].message, text_of(Diag::kNestingTooDeep))
          << c.what << ", " << derive_name(derive);
      EXPECT_EQ(errors[0].start, c.at) << c.what << ", " << derive_name(derive);
    }
  }
}

// Tokens that no derive looks into may nest as deep as they like: they are
// copied whole.
TEST(NestingLimitTest, DeepTokensThatAreCopiedWholeExpand) {
  const std::string deep = nesting_nest("(", "", ")", kNestingDeep);
  const std::string sources[] = {
      "#[repr(C)] struct S { a: m!(" + deep + ") }",
      "#[repr(C)] #[other(" + deep + ")] struct S { #[x" + deep + "] a: u8 }",
      "#[repr(C)] #[doc = m!(" + deep + ")] struct S { a: u8 }",
      // A block is an expression whose inside no derive reads.
      "#[repr(C)] struct S { a: [u8; " +
          nesting_nest("{", "1", "}", kNestingDeep) + "] }",
  };
  for (const std::string& source : sources) {
    Lexed lexed;
    LexError error;
    ASSERT_TRUE(lex_source(source, &lexed, &error));
    for (DeriveKind derive :
         {DeriveKind::Pod, DeriveKind::Zeroable, DeriveKind::ByteEq}) {
      EXPECT_TRUE(expand_errors(derive, source).empty()) << derive_name(derive);
      // The answer still crosses the wire intact.
      Vec<uint8_t> wire;
      encode_output(answer_tokens(run_derive(derive, lexed.tokens)), &wire);
      EXPECT_TRUE(
          decode_output(wire.data(), wire.size(), lexed.tokens.size()).ok());
    }
  }
}

// Up to the limit, nesting is ordinary input.
TEST(NestingLimitTest, NestingWithinTheLimitExpands) {
  const int depth = kMaxNestingDepth / 4;
  const std::string sources[] = {
      "#[repr(C)] struct S { a: " + nesting_nest("[", "u8", "; 1]", depth) +
          " }",
      "#[repr(C)] struct S { a: " + nesting_nest("Option<", "u8", ">", depth) +
          " }",
      "#[repr(u8)] enum E { A = " + nesting_nest("(", "1", ")", depth) + " }",
  };
  for (const std::string& source : sources) {
    EXPECT_TRUE(expand_errors(DeriveKind::ByteEq, source).empty()) << source;
  }
}

}  // namespace
}  // namespace trelmo::testing
