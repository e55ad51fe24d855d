// Text: the one owned string type of the core, and message formatting.
#ifndef TRELMO_BASE_TEXT_H_
#define TRELMO_BASE_TEXT_H_

#include <cstddef>
#include <cstdint>

#include "base/string_view.h"
#include "base/vec.h"

namespace trelmo {

// An owned, growable byte string. The core avoids <string> to keep every
// translation unit cheap to compile; this is all it needs of one.
class Text {
 public:
  Text() = default;
  explicit Text(StringView s) { append(s); }

  Text& append(StringView s) {
    bytes_.append(s.data(), s.data() + s.size());
    return *this;
  }
  Text& append(char c) {
    bytes_.push_back(c);
    return *this;
  }
  Text& append_decimal(uint64_t value);

  [[nodiscard]] StringView view() const {
    return StringView(bytes_.data(), bytes_.size());
  }
  [[nodiscard]] size_t size() const { return bytes_.size(); }
  [[nodiscard]] bool empty() const { return bytes_.empty(); }
  void clear() { bytes_.clear(); }

  friend bool operator==(const Text& a, const Text& b) {
    return a.view() == b.view();
  }
  friend bool operator!=(const Text& a, const Text& b) { return !(a == b); }

 private:
  Vec<char> bytes_;
};

// Replaces each "{}" of `pattern`, in order, by the next argument.
Text format(StringView pattern, StringView arg0);
Text format(StringView pattern, StringView arg0, StringView arg1);

// Keeps the text of tokens made inside the core (string contents re-lexed,
// formatted identifiers) alive for as long as the arena lives. Views into it
// never move.
class TextArena {
 public:
  TextArena() = default;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;
  TextArena(TextArena&& other) noexcept;
  TextArena& operator=(TextArena&& other) noexcept;
  ~TextArena();

  StringView store(StringView s);

 private:
  Vec<char*> blocks_;
};

}  // namespace trelmo

#endif  // TRELMO_BASE_TEXT_H_
