// A portable 128-bit two's-complement integer, for discriminants and literal
// values. The core uses no compiler extension such as __int128.
#ifndef TRELMO_BASE_INT128_H_
#define TRELMO_BASE_INT128_H_

#include <cstdint>

#include "base/text.h"

namespace trelmo {

// The 128 bits are held as two 64-bit halves; whether they mean a signed or an
// unsigned value is up to the operation that reads them. Arithmetic wraps.
class Int128 {
 public:
  constexpr Int128() = default;
  constexpr Int128(uint64_t high, uint64_t low) : high_(high), low_(low) {}
  static constexpr Int128 from_u64(uint64_t v) { return Int128(0, v); }
  static constexpr Int128 from_i64(int64_t v) {
    return Int128(v < 0 ? ~uint64_t{0} : 0, static_cast<uint64_t>(v));
  }
  static constexpr Int128 signed_max() {
    return Int128(0x7fffffffffffffffULL, ~uint64_t{0});
  }
  static constexpr Int128 signed_min() {
    return Int128(0x8000000000000000ULL, 0);
  }
  static constexpr Int128 unsigned_max() {
    return Int128(~uint64_t{0}, ~uint64_t{0});
  }

  [[nodiscard]] constexpr uint64_t high() const { return high_; }
  [[nodiscard]] constexpr uint64_t low() const { return low_; }
  [[nodiscard]] constexpr bool is_negative() const {
    return (high_ >> 63) != 0;
  }
  [[nodiscard]] constexpr bool is_zero() const {
    return high_ == 0 && low_ == 0;
  }

  [[nodiscard]] Int128 wrapping_add(Int128 o) const {
    uint64_t low = low_ + o.low_;
    uint64_t carry = low < low_ ? 1 : 0;
    return Int128(high_ + o.high_ + carry, low);
  }
  [[nodiscard]] Int128 wrapping_sub(Int128 o) const {
    return wrapping_add(o.wrapping_neg());
  }
  [[nodiscard]] Int128 wrapping_neg() const {
    return Int128(~high_, ~low_).wrapping_add(from_u64(1));
  }

  // Multiplies by a small factor and adds a digit, as unsigned; returns false
  // when the unsigned result does not fit 128 bits.
  [[nodiscard]] bool unsigned_mul_add(uint32_t factor, uint32_t digit);

  [[nodiscard]] bool signed_less(Int128 o) const;
  [[nodiscard]] bool unsigned_less(Int128 o) const {
    return high_ != o.high_ ? high_ < o.high_ : low_ < o.low_;
  }

  // Decimal text: signed (with a leading '-' when negative) or unsigned.
  [[nodiscard]] Text to_signed_decimal() const;
  [[nodiscard]] Text to_unsigned_decimal() const;

  friend constexpr bool operator==(Int128 a, Int128 b) {
    return a.high_ == b.high_ && a.low_ == b.low_;
  }
  friend constexpr bool operator!=(Int128 a, Int128 b) { return !(a == b); }

 private:
  uint64_t high_ = 0;
  uint64_t low_ = 0;
};

}  // namespace trelmo

#endif  // TRELMO_BASE_INT128_H_
