// TokenIndex: a position in a token buffer, or none.
#ifndef TRELMO_TOKENS_TOKEN_INDEX_H_
#define TRELMO_TOKENS_TOKEN_INDEX_H_

#include <cstdint>

#include "base/check.h"

namespace trelmo {

// What a syntax node keeps of a token it was parsed from. The none value is
// its own, so that no valid index (0 included) can stand for "absent".
class TokenIndex {
 public:
  constexpr TokenIndex() = default;
  explicit constexpr TokenIndex(uint32_t index) : value_(index) {}
  static constexpr TokenIndex none() { return TokenIndex(); }

  [[nodiscard]] constexpr bool is_none() const { return value_ == kNone; }
  [[nodiscard]] uint32_t index() const {
    TRELMO_DCHECK(!is_none());
    return value_;
  }

  friend constexpr bool operator==(TokenIndex a, TokenIndex b) {
    return a.value_ == b.value_;
  }
  friend constexpr bool operator!=(TokenIndex a, TokenIndex b) {
    return a.value_ != b.value_;
  }

 private:
  static constexpr uint32_t kNone = 0xffffffffU;
  uint32_t value_ = kNone;
};

}  // namespace trelmo

#endif  // TRELMO_TOKENS_TOKEN_INDEX_H_
