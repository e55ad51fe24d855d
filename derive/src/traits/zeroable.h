// The Zeroable derive's answers to the Derivable contract: every field of a
// struct, or of an enum's zero variant, must be Zeroable; the only trait
// that takes explicit bounds (`#[zeroable(bound = "...")]`).
#ifndef TRELMO_TRAITS_ZEROABLE_H_
#define TRELMO_TRAITS_ZEROABLE_H_

#include "base/result.h"
#include "base/string_view.h"
#include "base/vec.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

struct Zeroable : Derivable {
  static Result<TokenStream> ident(const Item& item,
                                   const TokenStream& crate_path);
  static StringView bounds_helper_attribute() { return "zeroable"; }
  // A struct's fields, or the fields of an enum's zero variant; none for a
  // union or an enum without a zero variant.
  static bool perfect_derive_fields(const Item& item, Vec<Field>* fields);
  static Status check_attributes(const Item& item);
  static Result<TokenStream> asserts(const Item& item,
                                     const TokenStream& crate_path);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_ZEROABLE_H_
