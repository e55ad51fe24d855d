// Arithmetic and decimal printing of Int128.
#include "base/int128.h"

namespace trelmo {

// Does 128-bit arithmetic on four 32-bit limbs: multiply-add carries upwards from the lowest limb,
// and division by ten passes remainders downwards from the highest. Signed comparison and printing
// settle the sign first, then use the unsigned operation.
bool Int128::unsigned_mul_add(uint32_t factor, uint32_t digit) {
  // Work in 32-bit limbs so that every partial product fits 64 bits.
  uint64_t limbs[4] = {low_ & 0xffffffffULL, low_ >> 32, high_ & 0xffffffffULL,
                       high_ >> 32};
  uint64_t carry = digit;
  for (uint64_t& limb : limbs) {
    uint64_t product = limb * factor + carry;
    limb = product & 0xffffffffULL;
    carry = product >> 32;
  }
  // A carry out of the top limb is overflow; the halves are not yet written, so the value stays
  // unchanged.
  if (carry != 0) return false;
  low_ = limbs[0] | (limbs[1] << 32);
  high_ = limbs[2] | (limbs[3] << 32);
  return true;
}

bool Int128::signed_less(Int128 o) const {
  if (is_negative() != o.is_negative()) return is_negative();
  return unsigned_less(o);
}

Text Int128::to_unsigned_decimal() const {
  // Repeated division by 10 over 32-bit limbs.
  uint64_t limbs[4] = {high_ >> 32, high_ & 0xffffffffULL, low_ >> 32,
                       low_ & 0xffffffffULL};
  // The largest value, 2^128 - 1, has 39 digits.
  char digits[40];
  int n = 0;
  bool nonzero = true;
  while (nonzero) {
    uint64_t remainder = 0;
    nonzero = false;
    for (uint64_t& limb : limbs) {
      uint64_t current = (remainder << 32) | limb;
      limb = current / 10;
      remainder = current % 10;
      if (limb != 0) nonzero = true;
    }
    digits[n++] = static_cast<char>('0' + remainder);
  }
  Text out;
  while (n > 0) out.append(digits[--n]);
  return out;
}

Text Int128::to_signed_decimal() const {
  if (!is_negative()) return to_unsigned_decimal();
  Text out;
  out.append('-');
  // The minimum negates to itself, but its bits read as unsigned give 2^127, the right magnitude.
  out.append(wrapping_neg().to_unsigned_decimal().view());
  return out;
}

}  // namespace trelmo
