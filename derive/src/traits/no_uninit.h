// The NoUninit derive's answers to the Derivable contract: structs like Pod
// with a looser representation rule, and enums, whose variants with fields
// must each fill the whole enum after the tag.
#ifndef TRELMO_TRAITS_NO_UNINIT_H_
#define TRELMO_TRAITS_NO_UNINIT_H_

#include "base/result.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct NoUninit : Derivable {
  static Result<TokenStream> ident(const Item& item,
                                   const TokenStream& crate_path);
  static Status check_attributes(const Item& item);
  static Result<TokenStream> asserts(const Item& item,
                                     const TokenStream& crate_path);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_NO_UNINIT_H_
