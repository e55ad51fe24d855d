// The CheckedBitPattern derive's answers to the Derivable contract, and its
// three generators of the `Bits` type and the validity check.
#ifndef TRELMO_TRAITS_CHECKED_BIT_PATTERN_H_
#define TRELMO_TRAITS_CHECKED_BIT_PATTERN_H_

#include "base/result.h"
#include "base/vec.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct CheckedBitPattern : Derivable {
  static Result<TokenStream> ident(const Item& item,
                                   const TokenStream& crate_path);
  static Status check_attributes(const Item& item);
  static Result<TokenStream> asserts(const Item& item,
                                     const TokenStream& crate_path);
  static Result<TraitItems> trait_impl(const Item& item,
                                       const TokenStream& crate_path);
};

// A struct: the bits struct «name»Bits of the same representation whose
// fields are the fields' own `Bits` types, its Debug impl, and a check that
// asks every field in turn.
[[nodiscard]] Result<TraitItems> generate_checked_bit_pattern_struct(
    const Item& item, const TokenStream& crate_path);

// An enum of unit variants: `Bits` is the tag integer, valid when it equals
// a discriminant (a range test when the discriminants are contiguous).
[[nodiscard]] Result<TraitItems>
generate_checked_bit_pattern_enum_without_fields(const Item& item,
                                                 const TokenStream& crate_path);

// An enum with fields: generated structs and unions that reproduce the
// enum's layout (tag and payload for `C` and `C` with an integer, tag first
// for an integer, the single variant for `transparent`).
[[nodiscard]] Result<TraitItems> generate_checked_bit_pattern_enum_with_fields(
    const Item& item, const Vec<Variant>& variants,
    const TokenStream& crate_path);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_CHECKED_BIT_PATTERN_H_
