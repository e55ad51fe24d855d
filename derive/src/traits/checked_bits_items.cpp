// The doc text, crate-path attribute and Debug impl of generated bits types.
#include "traits/checked_bits_items.h"

namespace trelmo {

void checked_bits_emit_doc(TokenStream& out) {
  quote(out,
        "#[doc = \" `trelmo`-generated type for internal purposes only.\"]");
}

// Emits nothing when the crate path was not written. Otherwise the nested derive on the generated
// type gets the same path; without it that derive would have to fall back on its own default.
void checked_bits_emit_crate_attribute(TokenStream& out,
                                       const DeriveInput& input) {
  if (!input.crate_path_written) return;
  const TokenStream& crate_path = input.crate_path;
  // Every token of a written crate path carries the span of the string
  // literal it was lexed from, so the first one names that literal. Copying
  // the literal itself keeps its text exactly as the user wrote it.
  TokenStream literal;
  // Needs a non-empty crate path, since the first token is read unconditionally.
  literal.copy(crate_path[0].span.token_index());
  quote(out, "#[trelmo(crate = $0)]", {&literal});
}

// The lifetime is unused on purpose: rustc rejects an unmet bound without generic parameters where
// it is declared, while a higher-ranked one is left until the item is used.
TokenStream checked_bits_bound(const TokenStream& type,
                               const TokenStream& trait_path) {
  TokenStream bound;
  quote(bound, "for < '__trelmo_bits > $0 : $1", {&type, &trait_path});
  return bound;
}

// No bounds give an empty stream, so callers can splice the result in unconditionally; a bare
// `where` never appears.
TokenStream checked_bits_where(const TokenStream& bounds) {
  TokenStream where_clause;
  if (bounds.empty()) return where_clause;
  quote(where_clause, "where $0", {&bounds});
  return where_clause;
}

// `statements` run between the builder's creation and the `finish` call, so they must name it
// `%__debug_struct`, and each must end with a semicolon.
void checked_bits_emit_debug_impl(TokenStream& out, const TokenStream& name,
                                  const TokenStream& where_clause,
                                  const TokenStream& statements,
                                  StringView finish) {
  TokenStream finish_ident;
  finish_ident.ident(finish);
  quote(out,
        "#[allow(unexpected_cfgs)] "
        "const _ : ( ) = { "
        "#[automatically_derived] "
        "#[cfg(not(target_arch = \"spirv\"))] "
        "impl :: core :: fmt :: Debug for $0 $3 { "
        "fn fmt ( & self , %__f : & mut :: core :: fmt :: Formatter < '_ > ) "
        "-> :: core :: fmt :: Result { "
        "let mut %__debug_struct = "
        ":: core :: fmt :: Formatter :: debug_struct ( "
        "%__f , :: core :: stringify ! ( $0 ) ) ; "
        "$1 "
        ":: core :: fmt :: DebugStruct :: $2 ( & mut %__debug_struct ) "
        "} } } ;",
        {&name, &statements, &finish_ident, &where_clause});
}

// Fails the user's build if size or alignment differ. For a `u8` tag with `align(4)`, both types
// must have size 4 and alignment 4.
void checked_bits_emit_layout_assertion(TokenStream& out,
                                        const TokenStream& name,
                                        const TokenStream& bits_name) {
  TokenStream message;
  message.string_literal(diagnostic_text(Diag::kBitsLayout));
  quote(out,
        "const _ : ( ) = { :: core :: assert ! ( "
        ":: core :: mem :: size_of :: < $1 > ( ) "
        "== :: core :: mem :: size_of :: < $0 > ( ) "
        "&& :: core :: mem :: align_of :: < $1 > ( ) "
        "== :: core :: mem :: align_of :: < $0 > ( ) , "
        "$2 , ) ; } ;",
        {&name, &bits_name, &message});
}

// Tests the kind, not the field count; an enum without variants gives false.
bool checked_bits_enum_has_fields(const Item& item) {
  for (const Variant& variant : item.variants) {
    if (variant.fields.kind != FieldsKind::kUnit) return true;
  }
  return false;
}

}  // namespace trelmo
