// Assembly of the pipeline's impls.
#include "frontend/pipeline.h"

namespace trelmo {

void emit_unsafe_impl(TokenStream& out, const Item& item,
                      const TokenStream& trait_path, const Generics& where,
                      const TokenStream& body) {
  const TokenBuffer& buffer = *item.tokens;
  TokenStream impl_generics;
  emit_impl_generics(impl_generics, buffer, item.generics);
  TokenStream name;
  name.append(buffer, item.name);
  TokenStream type_generics;
  emit_type_generics(type_generics, buffer, item.generics);
  TokenStream where_clause;
  emit_where_clause(where_clause, where);
  quote(out, "unsafe impl $0 $1 for $2 $3 $4 { $5 }",
        {&impl_generics, &trait_path, &name, &type_generics, &where_clause,
         &body});
}

Result<TokenStream> expand_derive(Item item, const DerivableOps& ops) {
  const TokenBuffer& buffer = *item.tokens;
  TRELMO_TRY_ASSIGN(TokenStream crate_path, trelmo_crate_name(item));
  TRELMO_TRY_ASSIGN(TokenStream trait_path, ops.ident(item, crate_path));

  // The where clause as written, for traits that do not use added bounds.
  Generics as_written = item.generics;

  if (!ops.bounds_helper_attribute.empty()) {
    TRELMO_TRY(apply_explicit_bounds(item, trait_path,
                                     ops.bounds_helper_attribute,
                                     ops.perfect_derive_fields));
  } else {
    add_trait_marker(item.generics, buffer, trait_path);
  }

  TRELMO_TRY(ops.check_attributes(item));
  TRELMO_TRY_ASSIGN(TokenStream asserts, ops.asserts(item, crate_path));
  TRELMO_TRY_ASSIGN(TraitItems trait_items, ops.trait_impl(item, crate_path));
  TokenStream companion;
  bool has_companion = ops.companion_trait(crate_path, &companion);

  TokenStream out;
  out.append(asserts);
  out.append(trait_items.preamble);
  emit_unsafe_impl(out, item, trait_path,
                   ops.uses_added_bounds ? item.generics : as_written,
                   trait_items.body);
  if (has_companion) {
    emit_unsafe_impl(out, item, companion, item.generics, TokenStream());
  }
  return out;
}

}  // namespace trelmo
