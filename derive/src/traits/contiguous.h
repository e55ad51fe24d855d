// The Contiguous derive: a fieldless integer-represented enum whose
// discriminants fill one range, and the conversions between it and its
// integer.
#ifndef TRELMO_TRAITS_CONTIGUOUS_H_
#define TRELMO_TRAITS_CONTIGUOUS_H_

#include "base/result.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct Contiguous : Derivable {
  static Result<TokenStream> trait_path(const DeriveInput& input);
  static Status validate(const DeriveInput& input);
  static TokenStream expand(const DeriveInput& input);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_CONTIGUOUS_H_
