// The golden file: one item for a derive and the expansion it must give, in
// one Rust file. The expansion follows the input as a block of line
// comments after the line `// expands to:`, so that the file still lexes
// to the input's tokens alone and the input keeps its line numbers.
#ifndef TRELMO_TESTS_SUPPORT_GOLDEN_FILE_H_
#define TRELMO_TESTS_SUPPORT_GOLDEN_FILE_H_

#include <optional>
#include <string>
#include <string_view>

namespace trelmo::testing {

// The line between the input and the expansion.
inline constexpr std::string_view kGoldenMarker = "// expands to:";

struct GoldenFile {
  // Everything before the marker line; the whole text when there is none.
  std::string input;
  // Everything after it, still commented; none without the marker line.
  std::optional<std::string> expansion_block;
};

GoldenFile split_golden(std::string_view text);

// How an expansion is kept: each of its lines as `// LINE` (`//` when
// empty).
std::string expansion_block(std::string_view expansion);

// The whole file: the input, the marker line and the expansion block.
std::string golden_text(std::string_view input, std::string_view expansion);

}  // namespace trelmo::testing

#endif  // TRELMO_TESTS_SUPPORT_GOLDEN_FILE_H_
