// Reading and writing golden files.
#include "support/golden_file.h"

namespace trelmo::testing {

// Finds the first line that is exactly the marker and cuts a golden file there, or builds such a
// file from its two halves. The block stays commented after a split, so it compares directly with
// what expansion_block returns.
GoldenFile split_golden(std::string_view text) {
  for (size_t line = 0; line < text.size();) {
    size_t end = text.find('\n', line);
    if (end == std::string_view::npos) end = text.size();
    if (text.substr(line, end - line) == kGoldenMarker) {
      // A marker that ends the text without a newline gives an empty block, not nullopt.
      size_t after = end < text.size() ? end + 1 : end;
      return GoldenFile{std::string(text.substr(0, line)),
                        std::string(text.substr(after))};
    }
    line = end + 1;
  }
  return GoldenFile{std::string(text), std::nullopt};
}

std::string expansion_block(std::string_view expansion) {
  std::string block;
  for (size_t line = 0; line < expansion.size();) {
    size_t end = expansion.find('\n', line);
    if (end == std::string_view::npos) end = expansion.size();
    block.append("//");
    // No space after an empty line's `//`: no trailing whitespace.
    if (end > line)
      block.append(" ").append(expansion.substr(line, end - line));
    block.push_back('\n');
    line = end + 1;
  }
  return block;
}

std::string golden_text(std::string_view input, std::string_view expansion) {
  std::string text(input);
  // Without this newline the marker would join the input's last line and split_golden would miss
  // it.
  if (!text.empty() && text.back() != '\n') text.push_back('\n');
  text.append(kGoldenMarker).append("\n");
  text.append(expansion_block(expansion));
  return text;
}

}  // namespace trelmo::testing
