// The Pod derive's answers to the Derivable contract: which structs may be
// plain old data, and the assertions that guard the impl.
#ifndef TRELMO_TRAITS_POD_H_
#define TRELMO_TRAITS_POD_H_

#include "base/result.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct Pod : Derivable {
  static Result<TokenStream> ident(const Item& item,
                                   const TokenStream& crate_path);
  // Only `repr(C)` and `repr(transparent)` give a layout that the
  // assertions can reason about.
  static Status check_attributes(const Item& item);
  static Result<TokenStream> asserts(const Item& item,
                                     const TokenStream& crate_path);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_POD_H_
