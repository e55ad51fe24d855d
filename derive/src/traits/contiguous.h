// The Contiguous derive's answers to the Derivable contract: a fieldless
// integer-represented enum whose discriminants fill one range, and the
// conversions between it and its integer.
#ifndef TRELMO_TRAITS_CONTIGUOUS_H_
#define TRELMO_TRAITS_CONTIGUOUS_H_

#include "base/result.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct Contiguous : Derivable {
  static Result<TokenStream> ident(const Item& item,
                                   const TokenStream& crate_path);
  // Every check lives here, since the impl body needs what they compute:
  // the integer type and the range of the discriminants.
  static Result<TraitItems> trait_impl(const Item& item,
                                       const TokenStream& crate_path);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_CONTIGUOUS_H_
