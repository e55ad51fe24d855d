// The AnyBitPattern derive: every field of a struct must be AnyBitPattern,
// and Zeroable comes along.
#ifndef TRELMO_TRAITS_ANY_BIT_PATTERN_H_
#define TRELMO_TRAITS_ANY_BIT_PATTERN_H_

#include "base/result.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct AnyBitPattern : Derivable {
  static Result<TokenStream> trait_path(const DeriveInput& input);
  static Status validate(const DeriveInput& input);
  static TokenStream expand(const DeriveInput& input);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_ANY_BIT_PATTERN_H_
