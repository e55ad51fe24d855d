// expand_derive: the pipeline every marker-trait derive runs through.
//
// For `#[derive(Pod)] #[repr(C)] struct S { a: u32 }` it computes the crate
// path `::trelmo`, the trait path `::trelmo::Pod`, adds no bound (S has no
// type parameter), checks the representation, collects the padding and
// field assertions and assembles them before `unsafe impl ::trelmo::Pod for
// S {}`. The first error anywhere replaces the whole output.
#ifndef TRELMO_FRONTEND_PIPELINE_H_
#define TRELMO_FRONTEND_PIPELINE_H_

#include <utility>

#include "base/result.h"
#include "base/string_view.h"
#include "base/vec.h"
#include "frontend/bounds.h"
#include "frontend/crate_path.h"
#include "parser/generics_print.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

// `unsafe impl «impl generics» «trait» for «name» «type generics» «where» {
// «body» }`.
void emit_unsafe_impl(TokenStream& out, const Item& item,
                      const TokenStream& trait_path, const Generics& where,
                      const TokenStream& body);

// A trait's operations, gathered from its Derivable implementation: one
// pipeline, compiled once, serves all seven traits.
struct DerivableOps {
  Result<TokenStream> (*ident)(const Item&, const TokenStream&);
  StringView bounds_helper_attribute;
  bool (*perfect_derive_fields)(const Item&, Vec<Field>*);
  Status (*check_attributes)(const Item&);
  Result<TokenStream> (*asserts)(const Item&, const TokenStream&);
  Result<TraitItems> (*trait_impl)(const Item&, const TokenStream&);
  bool (*companion_trait)(const TokenStream&, TokenStream*);
  bool uses_added_bounds;
};

template <typename T>
[[nodiscard]] DerivableOps derivable_ops() {
  return DerivableOps{&T::ident,
                      T::bounds_helper_attribute(),
                      &T::perfect_derive_fields,
                      &T::check_attributes,
                      &T::asserts,
                      &T::trait_impl,
                      &T::companion_trait,
                      T::uses_added_bounds()};
}

[[nodiscard]] Result<TokenStream> expand_derive(Item item,
                                                const DerivableOps& ops);

template <typename T>
[[nodiscard]] Result<TokenStream> expand_derive(Item item) {
  return expand_derive(std::move(item), derivable_ops<T>());
}

}  // namespace trelmo

#endif  // TRELMO_FRONTEND_PIPELINE_H_
