// The Zeroable derive: every field of a struct, or of an enum's zero
// variant, must be Zeroable; the only trait that takes explicit bounds
// (`#[zeroable(bound = "...")]`).
#ifndef TRELMO_TRAITS_ZEROABLE_H_
#define TRELMO_TRAITS_ZEROABLE_H_

#include "base/result.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct Zeroable : Derivable {
  static Result<TokenStream> trait_path(const DeriveInput& input);
  static Status add_bounds(DeriveInput& input);
  static Status validate(const DeriveInput& input);
  static TokenStream expand(const DeriveInput& input);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_ZEROABLE_H_
