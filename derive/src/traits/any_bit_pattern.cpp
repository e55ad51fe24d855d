// The AnyBitPattern derive.
#include "traits/any_bit_pattern.h"

#include "traits/assertions.h"

namespace trelmo {

Result<TokenStream> AnyBitPattern::trait_path(const DeriveInput& input) {
  return crate_member_path(input.crate_path, "AnyBitPattern");
}

Status AnyBitPattern::validate(const DeriveInput& input) {
  if (input.item.kind == ItemKind::kEnum) {
    return refuse(Diag::kAnyBitPatternEnum);
  }
  return {};
}

TokenStream AnyBitPattern::expand(const DeriveInput& input) {
  const Item& item = input.item;
  TokenStream out;
  // A union's fields are not checked: deriving the trait on a union is the
  // user's promise that every bit pattern is valid for it.
  if (item.kind == ItemKind::kStruct) {
    out = generate_fields_are_trait(input, item.fields.list);
  }
  emit_unsafe_impl(out, input, input.trait_path, item.generics, TokenStream());
  // Every bit pattern includes the one of all zeroes.
  emit_unsafe_impl(out, input, crate_member_path(input.crate_path, "Zeroable"),
                   item.generics, TokenStream());
  return out;
}

}  // namespace trelmo
