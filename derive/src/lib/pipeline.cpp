// Assembly of the pipeline's impls.
#include "lib/pipeline.h"

namespace trelmo {

// Prints the pieces of one `unsafe impl` header into separate streams and splices them into a
// template around the body. The where clause comes from `where`, so the caller decides whether
// added bounds appear in it.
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

}  // namespace trelmo
