// The AnyBitPattern derive's answers to the Derivable contract: every field
// of a struct must be AnyBitPattern, and Zeroable comes along.
#ifndef TRELMO_TRAITS_ANY_BIT_PATTERN_H_
#define TRELMO_TRAITS_ANY_BIT_PATTERN_H_

#include "base/result.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct AnyBitPattern : Derivable {
  static Result<TokenStream> ident(const Item& item,
                                   const TokenStream& crate_path);
  static Result<TokenStream> asserts(const Item& item,
                                     const TokenStream& crate_path);
  static bool companion_trait(const TokenStream& crate_path,
                              TokenStream* trait_path);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_ANY_BIT_PATTERN_H_
