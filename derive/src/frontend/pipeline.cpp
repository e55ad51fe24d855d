// The derive pipeline: the input read once, then the trait's four steps.
#include "frontend/pipeline.h"

#include "frontend/crate_path.h"

namespace trelmo {

Result<TokenStream> expand_derive(Item item, const DerivableOps& ops,
                                  DeriveOptions options) {
  DeriveInput input;
  input.item = std::move(item);
  input.options = options;
  const Item& declaration = input.item;
  TRELMO_TRY_ASSIGN(CratePath crate, trelmo_crate_name(declaration));
  input.crate_path = std::move(crate.path);
  input.crate_path_written = crate.written;
  Result<Representation> repr =
      get_repr(*declaration.tokens, declaration.attrs);
  if (repr.ok()) {
    input.repr = repr.value();
  } else {
    input.repr_status = std::move(repr).error();
  }
  if (declaration.kind == ItemKind::kEnum) {
    // The values do not depend on the representation, only how the tag
    // reads them does.
    input.discriminants = evaluate_discriminants(declaration, input.repr);
  }

  TRELMO_TRY_ASSIGN(input.trait_path, ops.trait_path(input));
  input.generics_as_written = input.item.generics;
  TRELMO_TRY(ops.add_bounds(input));
  TRELMO_TRY(ops.validate(input));
  return ops.expand(input);
}

}  // namespace trelmo
