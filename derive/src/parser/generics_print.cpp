// The three-way split of generics for emission.
#include "parser/generics_print.h"

namespace trelmo {

namespace {

// Prints an item's generics as the separate pieces of an impl header. One walker lays out the
// angle-bracketed list, and a callback decides what is written for each parameter: its tokens
// without the default, or only its name. The where clause is printed from a Generics of the
// caller's choice.
template <typename EmitParam>
void emit_param_list(TokenStream& out, const Generics& generics,
                     EmitParam emit_param) {
  if (generics.params.empty()) return;
  out.punct("<");
  bool first = true;
  // Pass 0 writes the lifetimes and pass 1 the rest, each in declared order. `first` spans both
  // passes, so one comma also separates the last lifetime from the first type.
  for (int pass = 0; pass < 2; ++pass) {
    for (const GenericParam& param : generics.params) {
      bool lifetime = param.kind == GenericParamKind::kLifetime;
      if (lifetime != (pass == 0)) continue;
      if (!first) out.punct(",");
      first = false;
      emit_param(param);
    }
  }
  out.punct(">");
}

}  // namespace

void emit_impl_generics(TokenStream& out, const TokenBuffer& buffer,
                        const Generics& generics) {
  emit_param_list(out, generics, [&](const GenericParam& param) {
    out.append(buffer, param.without_default);
  });
}

void emit_type_generics(TokenStream& out, const TokenBuffer& buffer,
                        const Generics& generics) {
  emit_param_list(out, generics, [&](const GenericParam& param) {
    out.append(buffer, param.name);
  });
}

void emit_where_clause(TokenStream& out, const Generics& generics) {
  if (!generics.has_where_clause || generics.predicates.empty()) return;
  out.append(generics.where_token);
  bool first = true;
  for (const TokenStream& predicate : generics.predicates) {
    if (!first) out.punct(",");
    first = false;
    out.append(predicate);
  }
}

ImplHeader impl_header(const Item& item, const Generics& where_from) {
  const TokenBuffer& buffer = *item.tokens;
  ImplHeader header;
  emit_impl_generics(header.impl_generics, buffer, item.generics);
  header.name.append(buffer, item.name);
  emit_type_generics(header.type_generics, buffer, item.generics);
  emit_where_clause(header.where_clause, where_from);
  return header;
}

// Calling it again changes nothing. It adds no predicate, and emit_where_clause prints nothing
// until there is one.
void ensure_where_clause(Generics& generics) {
  if (generics.has_where_clause) return;
  generics.has_where_clause = true;
  generics.where_token = TokenStream();
  generics.where_token.ident("where");
}

}  // namespace trelmo
