// The CheckedBitPattern derive, and its three generators of the `Bits` type
// and the validity check.
#ifndef TRELMO_TRAITS_CHECKED_BIT_PATTERN_H_
#define TRELMO_TRAITS_CHECKED_BIT_PATTERN_H_

#include "base/result.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct CheckedBitPattern : Derivable {
  static Result<TokenStream> trait_path(const DeriveInput& input);
  static Status validate(const DeriveInput& input);
  static TokenStream expand(const DeriveInput& input);
};

// What a generator gives: items placed before the impl, and items inside
// it.
struct CheckedBitsItems {
  TokenStream preamble;
  TokenStream body;
  // Bounds for the impl's where clause, each followed by a comma: those of
  // the generated types its body names (checked_bits_bound).
  TokenStream impl_bounds;
};

// A struct: the bits struct <<name>>Bits of the same representation whose
// fields are the fields' own `Bits` types, its Debug impl, and a check that
// asks every field in turn.
[[nodiscard]] CheckedBitsItems generate_checked_bit_pattern_struct(
    const DeriveInput& input);

// An enum of unit variants: `Bits` is the tag integer (for an aligned enum,
// a struct of it with the enum's alignment), valid when it equals a
// discriminant (a range test when the discriminants are contiguous).
[[nodiscard]] CheckedBitsItems generate_checked_bit_pattern_enum_without_fields(
    const DeriveInput& input);

// An enum with fields: generated structs and unions that reproduce the
// enum's layout (tag and payload for `C` and `C` with an integer, tag first
// for an integer, the single variant for `transparent`).
[[nodiscard]] CheckedBitsItems generate_checked_bit_pattern_enum_with_fields(
    const DeriveInput& input);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_CHECKED_BIT_PATTERN_H_
