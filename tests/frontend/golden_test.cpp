// Golden expansions: every tests/golden/**/NAME.rs holds one item and a first
// line `// derive: DERIVE`; its expansion with spans must equal NAME.expanded.
// Run with TRELMO_BLESS=1 to rewrite the expected files (TRELMO_GOLDEN_FILTER=
// part/of/path for some), then review the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/derive_test.h"

namespace trelmo::testing {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::vector<fs::path> golden_fixtures() {
  std::vector<fs::path> fixtures;
  for (const auto& entry :
       fs::recursive_directory_iterator(TRELMO_GOLDEN_DIR)) {
    if (entry.path().extension() == ".rs") fixtures.push_back(entry.path());
  }
  std::sort(fixtures.begin(), fixtures.end());
  return fixtures;
}

TEST(GoldenTest, ExpansionsMatch) {
  const char* bless = std::getenv("TRELMO_BLESS");
  bool blessing = bless != nullptr && std::string(bless) == "1";
  // TRELMO_GOLDEN_FILTER limits the run to fixtures whose path contains it.
  const char* filter = std::getenv("TRELMO_GOLDEN_FILTER");
  for (const fs::path& fixture : golden_fixtures()) {
    if (filter != nullptr &&
        fixture.string().find(filter) == std::string::npos) {
      continue;
    }
    SCOPED_TRACE(fixture.string());
    std::string source = read_file(fixture);
    const std::string marker = "// derive: ";
    ASSERT_EQ(source.rfind(marker, 0), 0u) << "first line must name the derive";
    size_t line_end = source.find('\n');
    std::string name = source.substr(marker.size(), line_end - marker.size());
    DeriveKind derive;
    ASSERT_TRUE(derive_from_name(name, &derive)) << name;
    std::string actual = expand_with_spans(derive, source);
    fs::path expected_path = fixture;
    expected_path.replace_extension(".expanded");
    if (blessing) {
      std::ofstream(expected_path, std::ios::binary) << actual;
      continue;
    }
    ASSERT_TRUE(fs::exists(expected_path))
        << "no " << expected_path << "; run with TRELMO_BLESS=1";
    EXPECT_EQ(read_file(expected_path), actual);
  }
}

}  // namespace
}  // namespace trelmo::testing
