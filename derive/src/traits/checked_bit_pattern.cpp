// The CheckedBitPattern derive: which declarations it accepts, its field
// assertions, and which generator builds its `Bits` type.
#include "traits/checked_bit_pattern.h"

#include "parser/generics_print.h"
#include "traits/assertions.h"
#include "traits/checked_bits_items.h"

namespace trelmo {

Result<TokenStream> CheckedBitPattern::trait_path(const DeriveInput& input) {
  return crate_member_path(input.crate_path, "CheckedBitPattern");
}

Status CheckedBitPattern::validate(const DeriveInput& input) {
  const Item& item = input.item;
  TRELMO_TRY(input.repr_status);
  ReprKind::Tag kind = input.repr.kind.tag;
  switch (item.kind) {
    case ItemKind::kUnion:
      return refuse(Diag::kCheckedUnion);
    case ItemKind::kStruct:
      // Packing alone leaves the field order to the compiler; the bits
      // struct could not reproduce it.
      if (kind != ReprKind::C && kind != ReprKind::Transparent) {
        return refuse(Diag::kCheckedStructRepr);
      }
      break;
    case ItemKind::kEnum:
      if (checked_bits_enum_has_fields(item)) {
        if (kind == ReprKind::Default) {
          return refuse(Diag::kCheckedEnumWithFieldsRepr);
        }
      } else if (kind != ReprKind::C && kind != ReprKind::Int) {
        return refuse(Diag::kCheckedFieldlessEnumRepr);
      }
      break;
  }
  // The generated bits types would need the parameters too, and a field's
  // `Bits` type of a parameter cannot be named in them.
  if (!item.generics.params.empty()) {
    return refuse(Diag::kCheckedGenerics);
  }
  if (item.kind != ItemKind::kEnum) return {};
  // A transparent enum is its single variant; every other layout reads the
  // tag, and so every discriminant.
  if (kind == ReprKind::Transparent) {
    if (item.variants.size() != 1) {
      return refuse(Diag::kCheckedTransparentVariants);
    }
    return {};
  }
  return input.discriminants.status();
}

TokenStream CheckedBitPattern::expand(const DeriveInput& input) {
  const Item& item = input.item;
  TokenStream out;
  CheckedBitsItems items;
  if (item.kind == ItemKind::kStruct) {
    out = generate_fields_are_trait(input, item.fields.list);
    items = generate_checked_bit_pattern_struct(input);
  } else if (checked_bits_enum_has_fields(item)) {
    // The nested derives on the generated variant structs check the fields
    // of an enum.
    items = generate_checked_bit_pattern_enum_with_fields(input);
  } else {
    items = generate_checked_bit_pattern_enum_without_fields(input);
  }
  out.append(items.preamble);
  Generics where_from = item.generics;
  if (!items.impl_bounds.empty()) {
    ensure_where_clause(where_from);
    where_from.predicates.push_back(items.impl_bounds);
  }
  emit_unsafe_impl(out, input, input.trait_path, where_from, items.body);
  return out;
}

}  // namespace trelmo
