// The pieces every marker trait shares: paths into the trait library, the
// default bounds, the final impl.
#include "traits/derivable.h"

#include "parser/generics_print.h"
#include "traits/bounds.h"

namespace trelmo {

Status Derivable::add_bounds(DeriveInput& input) {
  // Only `input.item.generics` gains the bounds; `generics_as_written` stays as declared, so an
  // expansion can still pass either one to `emit_unsafe_impl`.
  add_trait_marker(input.item.generics, *input.item.tokens, input.trait_path);
  return {};
}

TokenStream crate_member_path(const TokenStream& crate_path, StringView name) {
  TokenStream path;
  path.append(crate_path);
  path.punct("::");
  path.ident(name);
  return path;
}

void emit_unsafe_impl(TokenStream& out, const DeriveInput& input,
                      const TokenStream& trait_path, const Generics& where_from,
                      const TokenStream& body) {
  const ImplHeader header = impl_header(input.item, where_from);
  // `$0` to `$5` pick from the list below by position, so the template and the list must change
  // together.
  quote(out, "#[automatically_derived] unsafe impl $0 $1 for $2 $3 $4 { $5 }",
        {&header.impl_generics, &trait_path, &header.name,
         &header.type_generics, &header.where_clause, &body});
}

Error generic_padding_error(const Item& item, StringView trait_name) {
  const TokenBuffer& buffer = *item.tokens;
  // Reads the first parameter without a check: call this only for an item that has at least one
  // generic parameter.
  TokenRange first = item.generics.params[0].whole;
  return Error(diagnostic_message(Diag::kGenericPadding, trait_name),
               buffer.first_span(first), buffer.last_span(first));
}

Text suffixed_ident(StringView ident_text, StringView suffix) {
  // For example, `r#type` with the suffix `Discriminant` gives `typeDiscriminant`.
  Text text(unraw(ident_text));
  text.append(suffix);
  return text;
}

void emit_suffixed_ident(TokenStream& out, StringView ident_text,
                         StringView suffix, Span span) {
  // The temporary `Text` lives until the end of this statement, so the view stays valid throughout
  // the call.
  out.ident(suffixed_ident(ident_text, suffix).view(), span);
}

}  // namespace trelmo
