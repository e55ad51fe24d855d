// Inputs with which the fuzz targets (tests/fuzz/) found faults, minimised,
// and what must happen to them now.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/entry.h"
#include "parser/parse_fixture.h"
#include "parser/parser.h"
#include "support/derive_test.h"
#include "support/lexing.h"

namespace trelmo::testing {
namespace {

// source_fuzzer: the lexer took `'r#Self` for a lifetime, though the
// compiler refuses the raw form of a path keyword there as it does in an
// identifier, and the bridge could not have made `r#Self` back into one
// (from `#[zeroable(bound = "...")]`, say).
TEST(FuzzRegressionTest, RawLifetimesOfPathKeywordsDoNotLex) {
  struct Case {
    const char* source;
    const char* message;
    uint32_t offset;
  };
  const Case cases[] = {
      {"'r#Self", "`Self` cannot be a raw lifetime", 0},
      {"x 'r#_", "`_` cannot be a raw lifetime", 2},
      {"'r#crate", "`crate` cannot be a raw lifetime", 0},
      {"('r#self)", "`self` cannot be a raw lifetime", 1},
      {"'r#super: 'a", "`super` cannot be a raw lifetime", 0},
  };
  for (const Case& c : cases) {
    LexError error = lex_error_for_test(c.source);
    EXPECT_EQ(error.message.view(), c.message) << c.source;
    EXPECT_EQ(error.offset, c.offset) << c.source;
  }
  EXPECT_EQ(dump_tokens(lex_for_test("'r#a 'r#Selfish").tokens),
            "J(') I(r#a) J(') I(r#Selfish)");
}

// wire_fuzzer: a macro can hand over `$crate` where a name stands, which
// the compiler refuses; the parser took it, and CheckedBitPattern made the
// identifier `ShapeVariant$crateBits` from it.
TEST(FuzzRegressionTest, DollarCrateIsNoName) {
  struct Case {
    const char* source;
    const char* at;
  };
  const Case cases[] = {
      {"#[repr(u8)] enum Shape { $crate(u8) }", "1:26"},
      {"#[repr(C)] struct $crate { a: u8 }", "1:19"},
      {"#[repr(C)] struct S { $crate: u8 }", "1:23"},
  };
  for (const Case& c : cases) {
    const char* source = c.source;
    std::unique_ptr<ParseFixture> fixture = parse_fixture(source);
    Result<Item> item = parse_item(fixture->tokens);
    ASSERT_FALSE(item.ok()) << source;
    EXPECT_EQ(describe_error(*fixture, item.error()),
              std::string(c.at) +
                  " expected identifier, found reserved identifier `$crate`");
    // The derive answers with that error alone.
    Result<TokenStream> out =
        run_derive(DeriveKind::CheckedBitPattern, fixture->tokens);
    ASSERT_FALSE(out.ok()) << source;
    EXPECT_EQ(describe_error(*fixture, out.error()),
              describe_error(*fixture, item.error()));
  }
}

}  // namespace
}  // namespace trelmo::testing
