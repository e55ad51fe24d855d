// The Contiguous derive's answers to the Derivable contract.
#ifndef TRELMO_TRAITS_CONTIGUOUS_H_
#define TRELMO_TRAITS_CONTIGUOUS_H_

#include "platform/result.h"
#include "platform/syntax.h"
#include "platform/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct Contiguous : Derivable {
  static Result<TokenStream> ident(const Item& item,
                                   const TokenStream& crate_path);
  static Status check_attributes(const Item& item);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_CONTIGUOUS_H_
