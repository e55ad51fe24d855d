// The Zeroable derive: the all-zero value must be valid, so a struct needs
// Zeroable fields, an enum a variant with discriminant 0 whose fields are
// Zeroable, and a union nothing at all.
#include "traits/zeroable.h"

#include "traits/assertions.h"
#include "traits/bounds.h"

namespace trelmo {

namespace {

// The zero bytes are the zero variant with zeroed fields; the other
// variants are never produced by zeroing, so they are not checked.
Result<const Variant*> zeroable_zero_variant(const DeriveInput& input) {
  return zero_variant(input.item, input.discriminants);
}

}  // namespace

Result<TokenStream> Zeroable::trait_path(const DeriveInput& input) {
  return crate_member_path(input.crate_path, "Zeroable");
}

Status Zeroable::add_bounds(DeriveInput& input) {
  // Under perfect derive the fields of a struct, or of an enum's zero
  // variant, are bounded. An enum without a zero variant (or whose
  // discriminants fail to evaluate before it), like a union, has none, and
  // perfect derive refuses it.
  const Vec<Field>* fields = nullptr;
  if (input.item.kind == ItemKind::kEnum) {
    Result<const Variant*> zero = zeroable_zero_variant(input);
    if (zero.ok() && zero.value() != nullptr) {
      fields = &zero.value()->fields.list;
    }
  }
  return apply_explicit_bounds(input.item, input.trait_path, "zeroable",
                               fields);
}

Status Zeroable::validate(const DeriveInput& input) {
  // Read for every kind of declaration: a malformed `repr` is an error even
  // where no hint is needed.
  TRELMO_TRY(input.repr_status);
  if (input.item.kind != ItemKind::kEnum) return {};
  // Only an explicit tag type fixes which bytes are the discriminant, and so
  // which variant the all-zero bytes select.
  const ReprKind& kind = input.repr.kind;
  if (!kind.is(ReprKind::C) && !kind.is(ReprKind::Int) &&
      !kind.is(ReprKind::CAndInt)) {
    return refuse(Diag::kZeroableEnumRepr);
  }
  TRELMO_TRY_ASSIGN(const Variant* zero, zeroable_zero_variant(input));
  if (zero == nullptr) return refuse(Diag::kNoZeroVariant);
  return {};
}

TokenStream Zeroable::expand(const DeriveInput& input) {
  const Item& item = input.item;
  TokenStream out;
  switch (item.kind) {
    case ItemKind::kStruct:
      out = generate_fields_are_trait(input, item.fields.list);
      break;
    case ItemKind::kEnum:
      out = generate_fields_are_trait(
          input, zeroable_zero_variant(input).value()->fields.list);
      break;
    case ItemKind::kUnion:
      // A union's fields are not checked: deriving the trait on a union is
      // the user's promise that its all-zero bytes are a valid value.
      break;
  }
  emit_unsafe_impl(out, input, input.trait_path, item.generics, TokenStream());
  return out;
}

}  // namespace trelmo
