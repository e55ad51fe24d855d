// The NoUninit derive: structs like Pod with a looser representation rule,
// and enums, whose variants with fields must each fill the whole enum after
// the tag.
#ifndef TRELMO_TRAITS_NO_UNINIT_H_
#define TRELMO_TRAITS_NO_UNINIT_H_

#include "base/result.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct NoUninit : Derivable {
  static Result<TokenStream> trait_path(const DeriveInput& input);
  static Status validate(const DeriveInput& input);
  static TokenStream expand(const DeriveInput& input);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_NO_UNINIT_H_
