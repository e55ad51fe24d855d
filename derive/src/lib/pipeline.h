// expand_derive: the pipeline every marker-trait derive runs through.
//
// For `#[derive(Pod)] #[repr(C)] struct S { a: u32 }` it computes the crate
// path `::trelmo`, the trait path `::trelmo::Pod`, adds no bound (S has no
// type parameter), checks the representation, collects the padding and
// field assertions and assembles them before `unsafe impl ::trelmo::Pod for
// S {}`. The first error anywhere replaces the whole output.
#ifndef TRELMO_LIB_PIPELINE_H_
#define TRELMO_LIB_PIPELINE_H_

#include <utility>

#include "lib/bounds.h"
#include "lib/crate_path.h"
#include "platform/generics_print.h"
#include "platform/result.h"
#include "platform/syntax.h"
#include "platform/token_stream.h"
#include "platform/vec.h"
#include "traits/derivable.h"

namespace trelmo {

// `unsafe impl «impl generics» «trait» for «name» «type generics» «where» {
// «body» }`.
void emit_unsafe_impl(TokenStream& out, const Item& item,
                      const TokenStream& trait_path, const Generics& where,
                      const TokenStream& body);

template <typename T>
[[nodiscard]] Result<TokenStream> expand_derive(Item item) {
  const TokenBuffer& buffer = *item.tokens;
  TRELMO_TRY_ASSIGN(TokenStream crate_path, trelmo_crate_name(item));
  TRELMO_TRY_ASSIGN(TokenStream trait_path, T::ident(item, crate_path));

  // The where clause as written, for traits that do not use added bounds.
  Generics as_written = item.generics;

  if (!T::bounds_helper_attribute().empty()) {
    TRELMO_TRY(apply_explicit_bounds(item, trait_path,
                                     T::bounds_helper_attribute(),
                                     &T::perfect_derive_fields));
  } else {
    add_trait_marker(item.generics, buffer, trait_path);
  }

  TRELMO_TRY(T::check_attributes(item));
  TRELMO_TRY_ASSIGN(TokenStream asserts, T::asserts(item, crate_path));
  TRELMO_TRY_ASSIGN(TraitItems trait_items, T::trait_impl(item, crate_path));
  TokenStream companion;
  bool has_companion = T::companion_trait(crate_path, &companion);

  TokenStream out;
  out.append(asserts);
  out.append(trait_items.preamble);
  emit_unsafe_impl(out, item, trait_path,
                   T::uses_added_bounds() ? item.generics : as_written,
                   trait_items.body);
  if (has_companion) {
    emit_unsafe_impl(out, item, companion, item.generics, TokenStream());
  }
  return out;
}

}  // namespace trelmo

#endif  // TRELMO_LIB_PIPELINE_H_
