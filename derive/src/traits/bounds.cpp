// Default trait bounds: every type parameter bounded by the derived trait.
#include "traits/bounds.h"

#include "parser/generics_print.h"

namespace trelmo {

void add_trait_marker(Generics& generics, const TokenBuffer& buffer,
                      const TokenStream& trait_path) {
  // Created even without type parameters; it prints nothing while empty.
  ensure_where_clause(generics);
  for (const GenericParam& param : generics.params) {
    if (param.kind != GenericParamKind::kType) continue;
    TokenStream predicate;
    predicate.append(buffer, param.ident);
    predicate.punct(":");
    predicate.append(trait_path);
    generics.predicates.push_back(predicate);
  }
}

}  // namespace trelmo
