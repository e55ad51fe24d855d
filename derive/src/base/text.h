// Text: the one owned string type of the core, and message formatting.
#ifndef TRELMO_BASE_TEXT_H_
#define TRELMO_BASE_TEXT_H_

#include <cstddef>
#include <cstdint>

#include "base/string_view.h"
#include "base/vec.h"

namespace trelmo {

// An owned, growable byte string. The core avoids <string> to keep every
// translation unit cheap to compile; this is all it needs of one. Its
// members are out of line: no call of theirs is hot, and each unit would
// compile them, and the Vec<char> code under them, again.
class Text {
 public:
  Text() = default;
  explicit Text(StringView s);
  Text(const Text& other);
  Text(Text&& other) noexcept;
  Text& operator=(const Text& other);
  Text& operator=(Text&& other) noexcept;
  ~Text();

  Text& append(StringView s);
  Text& append(char c);
  Text& append_decimal(uint64_t value);

  [[nodiscard]] StringView view() const;
  [[nodiscard]] size_t size() const { return bytes_.size(); }
  [[nodiscard]] bool empty() const { return bytes_.empty(); }
  void clear();

  friend bool operator==(const Text& a, const Text& b);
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
