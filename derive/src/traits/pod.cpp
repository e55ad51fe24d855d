// The Pod derive: the representation check, the refusal of generic, enum
// and union declarations, and the padding and field assertions.
#include "traits/pod.h"

#include "traits/assertions.h"

namespace trelmo {

Result<TokenStream> Pod::trait_path(const DeriveInput& input) {
  return crate_member_path(input.crate_path, "Pod");
}

Status Pod::validate(const DeriveInput& input) {
  const Item& item = input.item;
  TRELMO_TRY(input.repr_status);
  const Representation& repr = input.repr;
  // Only C and transparent give layouts the assertions can reason about.
  if (!repr.kind.is(ReprKind::C) && !repr.kind.is(ReprKind::Transparent)) {
    return refuse(Diag::kPodRepr);
  }
  // A transparent or 1-packed layout has no padding whatever the field
  // types are; any other layout is checked by summing field sizes, which
  // cannot be written for a type whose fields depend on its parameters.
  if (!repr.padding_free() && !item.generics.params.empty()) {
    return generic_padding_error(item, "Pod");
  }
  if (item.kind == ItemKind::kEnum) {
    return refuse(Diag::kPodEnum);
  }
  if (item.kind == ItemKind::kUnion) {
    return refuse(Diag::kPodUnion);
  }
  return {};
}

TokenStream Pod::expand(const DeriveInput& input) {
  const Item& item = input.item;
  TokenStream out = generate_struct_layout_asserts(input, "Pod");
  emit_unsafe_impl(out, input, input.trait_path, item.generics, TokenStream());
  return out;
}

}  // namespace trelmo
