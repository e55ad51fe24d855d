// Enum discriminants: each variant's value computed from its tokens in
// signed 128-bit arithmetic, the zero variant, and the tag type of a tagged
// enum with its fieldless twin.
#ifndef TRELMO_TRAITS_DISCRIMINANT_H_
#define TRELMO_TRAITS_DISCRIMINANT_H_

#include <cstddef>

#include "base/int128.h"
#include "base/result.h"
#include "base/vec.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"
#include "traits/repr.h"

namespace trelmo {

// An integer literal, a byte literal, or `-` applied to one of these.
[[nodiscard]] Result<Int128> parse_int_expr(const TokenBuffer& buffer,
                                            TokenRange expr);

// Walks the variants in declaration order; `last` starts at -1 and each
// implicit variant takes `last + 1`, wrapping.
class VariantDiscriminantIterator {
 public:
  VariantDiscriminantIterator(const TokenBuffer& buffer,
                              const Vec<Variant>& variants);
  // False at the end. Otherwise sets *variant and returns the value or the
  // error of this variant's discriminant (`last` is then unchanged).
  bool next(const Variant** variant, Result<Int128>* value);

 private:
  const TokenBuffer* buffer_;
  const Vec<Variant>* variants_;
  size_t position_ = 0;
  Int128 last_ = Int128::from_i64(-1);
};

// Every variant's discriminant as the enum's tag holds it, evaluated once.
// The values are computed in 128-bit two's complement, one per variant in
// order up to the first that cannot be evaluated, whose error `error` then
// holds. `is_unsigned` says how the tag reads those bits: unsigned for an
// unsigned integer representation, and for `C` when no value is negative
// and one exceeds `i32::MAX` (the compiler then stores the tag in an
// `unsigned int`, or wider). `min` and `max` follow that reading; without
// values they are the reading's largest and smallest value.
struct Discriminants {
  Vec<Int128> values;
  bool failed = false;
  Error error;
  bool is_unsigned = false;
  Int128 min;
  Int128 max;

  // The error of the first discriminant that cannot be evaluated.
  [[nodiscard]] Status status() const {
    return failed ? Status(error) : Status();
  }
};
[[nodiscard]] Discriminants evaluate_discriminants(const Item& item,
                                                   const Representation& repr);
// Whether `a` < `b` in the tag's reading.
[[nodiscard]] bool discriminant_less(const Discriminants& discriminants,
                                     Int128 a, Int128 b);
// An unsuffixed decimal literal of `value` in the tag's reading.
void emit_discriminant(TokenStream& out, const Discriminants& discriminants,
                       Int128 value, Span span);

// The first variant whose value is 0, or nullptr for none; a discriminant
// that cannot be evaluated before it is the error (one after it is never
// looked at).
[[nodiscard]] Result<const Variant*> zero_variant(
    const Item& item, const Discriminants& discriminants);

// The type that names the tag's integer, and the items it needs.
struct EnumDiscriminant {
  TokenStream tag_type;
  TokenStream supporting_items;
};
// For enums whose kind is C, Int or CAndInt: the integer type of `Int`
// and `CAndInt`; for `C`, the integer as large as the enum (or, with fields
// or an alignment, as its fieldless twin, which the items declare).
[[nodiscard]] EnumDiscriminant enum_tag(const Item& item,
                                        const Representation& repr,
                                        const Discriminants& discriminants,
                                        const TokenStream& crate_path);
// The fieldless twin `<<name>>Discriminant` of an enum whose kind is C, Int
// or CAndInt.
[[nodiscard]] TokenStream generate_enum_discriminant(
    const Item& item, const Representation& repr);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_DISCRIMINANT_H_
