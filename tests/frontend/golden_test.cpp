// Golden expansions, one test case per file: every tests/golden/**/NAME.rs
// holds a first line `// derive: DERIVE`, one item and, after the line
// `// expands to:`, the item's expansion with the spans that do not point
// at the call site, as line comments (support/golden_file.h). Words after
// the derive name choose its options: `compact-checks` (as the proc macro
// expands under its feature of that name). Run with TRELMO_BLESS=1 to
// rewrite the expansions (TRELMO_GOLDEN_FILTER=part/of/path skips the other
// files), then review the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/derive_test.h"
#include "support/golden_file.h"

namespace trelmo::testing {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The golden files, relative to the golden directory. They are looked up
// when the binary lists its tests, so a new file needs no code; an empty
// list (a wrong directory) fails as a suite without cases.
std::vector<std::string> golden_files() {
  std::vector<std::string> files;
  std::error_code error;
  fs::recursive_directory_iterator it(TRELMO_GOLDEN_DIR, error);
  for (; !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (it->path().extension() != ".rs") continue;
    files.push_back(
        it->path().lexically_relative(TRELMO_GOLDEN_DIR).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// `pod/repr_c_two_fields.rs` is the case `pod__repr_c_two_fields`: the
// folders, which have underscores of their own, joined by two.
std::string case_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string path = fs::path(info.param).replace_extension().generic_string();
  std::string name;
  for (char c : path) {
    if (c == '/') {
      name.append("__");
    } else {
      name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    }
  }
  return name;
}

bool blessing() {
  const char* bless = std::getenv("TRELMO_BLESS");
  return bless != nullptr && std::string(bless) == "1";
}

// The header line's words after `// derive: `: the derive's name, then its
// options. False, with the word, for one it does not know.
bool read_header(const std::string& words, DeriveKind* derive,
                 DeriveOptions* options, std::string* unknown) {
  std::istringstream in(words);
  std::string word;
  in >> word;
  if (!derive_from_name(word, derive)) {
    *unknown = word;
    return false;
  }
  while (in >> word) {
    if (word == "compact-checks") {
      options->compact_checks = true;
    } else {
      *unknown = word;
      return false;
    }
  }
  return true;
}

class GoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, Expansion) {
  const std::string& file = GetParam();
  // Skipped rather than left out of the list: CTest keeps the list it
  // found until the binary changes.
  const char* filter = std::getenv("TRELMO_GOLDEN_FILTER");
  if (filter != nullptr && file.find(filter) == std::string::npos) {
    GTEST_SKIP() << "outside TRELMO_GOLDEN_FILTER=" << filter;
  }
  fs::path path = fs::path(TRELMO_GOLDEN_DIR) / file;
  SCOPED_TRACE("tests/golden/" + file);
  GoldenFile golden = split_golden(read_file(path));
  const std::string marker = "// derive: ";
  ASSERT_EQ(golden.input.rfind(marker, 0), 0u)
      << "first line must name the derive";
  size_t line_end = golden.input.find('\n');
  DeriveKind derive;
  DeriveOptions options;
  std::string unknown;
  ASSERT_TRUE(
      read_header(golden.input.substr(marker.size(), line_end - marker.size()),
                  &derive, &options, &unknown))
      << "not a derive or option: `" << unknown << "`";
  std::string actual = expand_with_spans(derive, golden.input,
                                         SpanMarks::kSkipCallSite, options);
  // An input that does not lex has failed already; bless nothing for it.
  if (HasFailure()) return;
  std::string actual_block = expansion_block(actual);
  if (blessing()) {
    if (golden.expansion_block != actual_block) {
      std::ofstream out(path, std::ios::binary);
      out << golden_text(golden.input, actual);
      out.close();
      ASSERT_FALSE(out.fail()) << "cannot write " << path;
    }
    return;
  }
  ASSERT_TRUE(golden.expansion_block.has_value())
      << "no `" << kGoldenMarker << "` line; run with TRELMO_BLESS=1";
  EXPECT_EQ(*golden.expansion_block, actual_block);
}

INSTANTIATE_TEST_SUITE_P(Goldens, GoldenTest,
                         ::testing::ValuesIn(golden_files()), case_name);

// Blessing writes golden_text and the next run reads it with split_golden:
// that must give back the input and the block, or blessing twice would
// change the file again.
TEST(GoldenFileTest, WrittenFilesReadBack) {
  struct Case {
    const char* input;
    const char* expansion;
    const char* file;
  };
  const Case cases[] = {
      {"// derive: Pod\nstruct S;\n", "a@2:8 {\n    b\n}\n",
       "// derive: Pod\nstruct S;\n"
       "// expands to:\n"
       "// a@2:8 {\n"
       "//     b\n"
       "// }\n"},
      // The marker goes on a line of its own; empty lines get no space.
      {"struct S;", "a\n\nb\n", "struct S;\n// expands to:\n// a\n//\n// b\n"},
      {"struct S;\n", "", "struct S;\n// expands to:\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string file = golden_text(c.input, c.expansion);
    EXPECT_EQ(file, c.file);
    GoldenFile golden = split_golden(file);
    EXPECT_EQ(golden.expansion_block, expansion_block(c.expansion));
    EXPECT_EQ(golden_text(golden.input, c.expansion), file);
  }
  // A new golden has no expansion yet; its whole text is the input.
  GoldenFile fresh = split_golden("// derive: Pod\nstruct S;\n");
  EXPECT_EQ(fresh.input, "// derive: Pod\nstruct S;\n");
  EXPECT_FALSE(fresh.expansion_block.has_value());
}

}  // namespace
}  // namespace trelmo::testing
