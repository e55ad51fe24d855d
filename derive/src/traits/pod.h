// The Pod derive: which structs may be plain old data, and the assertions
// that guard the impl.
#ifndef TRELMO_TRAITS_POD_H_
#define TRELMO_TRAITS_POD_H_

#include "base/result.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct Pod : Derivable {
  static Result<TokenStream> trait_path(const DeriveInput& input);
  static Status validate(const DeriveInput& input);
  static TokenStream expand(const DeriveInput& input);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_POD_H_
