// Text formatting and the text arena.
#include "base/text.h"

#include <cstring>
#include <utility>

namespace trelmo {

// Builds owned byte strings by appending, fills `{}` placeholders in patterns, and stores string
// copies in an arena. Formatting consumes the pattern from left to right, while each stored string
// gets a heap block of its own, which the arena frees when it is destroyed or assigned over.
Text::Text(StringView s) { append(s); }
Text::Text(const Text& other) = default;
Text::Text(Text&& other) noexcept = default;
Text& Text::operator=(const Text& other) = default;
Text& Text::operator=(Text&& other) noexcept = default;
Text::~Text() = default;

Text& Text::append(StringView s) {
  bytes_.append(s.data(), s.data() + s.size());
  return *this;
}

Text& Text::append(char c) {
  bytes_.push_back(c);
  return *this;
}

StringView Text::view() const {
  return StringView(bytes_.data(), bytes_.size());
}

void Text::clear() { bytes_.clear(); }

bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }

Text& Text::append_decimal(uint64_t value) {
  char digits[20];
  int n = 0;
  // The body runs at least once, so that 0 prints as "0"; digits come out lowest first and are
  // appended in reverse.
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) append(digits[--n]);
  return *this;
}

namespace {

// Appends `pattern` up to its next "{}" and returns the rest after it, or
// appends all of it and returns an empty view.
StringView append_until_placeholder(Text& out, StringView pattern,
                                    StringView arg) {
  size_t at = pattern.find("{}");
  if (at == StringView::npos) {
    out.append(pattern);
    return {};
  }
  out.append(pattern.substr(0, at)).append(arg);
  return pattern.substr(at + 2);
}

}  // namespace

Text format(StringView pattern, StringView arg0) {
  Text out;
  out.append(append_until_placeholder(out, pattern, arg0));
  return out;
}

Text format(StringView pattern, StringView arg0, StringView arg1) {
  Text out;
  // For "a {} b {}" with x and y, this appends "a x" and leaves " b {}" for the next call.
  // Arguments are never scanned, so a `{}` inside one stays literal.
  StringView rest = append_until_placeholder(out, pattern, arg0);
  out.append(append_until_placeholder(out, rest, arg1));
  return out;
}

TextArena::TextArena(TextArena&& other) noexcept
    : blocks_(std::move(other.blocks_)) {
  // Both arenas must not list the same blocks, or each would delete them.
  other.blocks_.clear();
}

TextArena& TextArena::operator=(TextArena&& other) noexcept {
  if (this != &other) {
    for (char* block : blocks_) delete[] block;
    blocks_ = std::move(other.blocks_);
    other.blocks_.clear();
  }
  return *this;
}

TextArena::~TextArena() {
  for (char* block : blocks_) delete[] block;
}

StringView TextArena::store(StringView s) {
  if (s.empty()) return {};
  // Make room first so that a failing push_back cannot leak the block.
  blocks_.push_back(nullptr);
  char* block = new char[s.size()];
  // Until this line the slot holds null, which delete[] ignores if the allocation throws.
  blocks_.back() = block;
  std::memcpy(block, s.data(), s.size());
  return StringView(block, s.size());
}

}  // namespace trelmo
