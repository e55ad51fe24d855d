// The Zeroable derive: the all-zero value must be valid, so a struct needs
// Zeroable fields, an enum a variant with discriminant 0 whose fields are
// Zeroable, and a union nothing at all.
#include "traits/zeroable.h"

#include "traits/assertions.h"
#include "traits/discriminant.h"
#include "traits/repr.h"

namespace trelmo {

Result<TokenStream> Zeroable::ident(const Item& /*item*/,
                                    const TokenStream& crate_path) {
  return crate_member_path(crate_path, "Zeroable");
}

bool Zeroable::perfect_derive_fields(const Item& item, Vec<Field>* fields) {
  switch (item.kind) {
    case ItemKind::kStruct:
      *fields = item.fields.list;
      return true;
    case ItemKind::kEnum: {
      // Without a zero variant (or with a discriminant that cannot be
      // evaluated before it) there is no field list; the bounds step then
      // reports that perfect derive is not supported, and this error is
      // dropped.
      Result<const Variant*> zero = get_zero_variant(item);
      if (!zero.ok() || zero.value() == nullptr) return false;
      *fields = zero.value()->fields.list;
      return true;
    }
    case ItemKind::kUnion:
      return false;
  }
  return false;
}

Status Zeroable::check_attributes(const Item& item) {
  // Read for every kind of declaration: a malformed `repr` is an error even
  // where no hint is needed.
  TRELMO_TRY_ASSIGN(Representation repr, get_repr(*item.tokens, item.attrs));
  if (item.kind != ItemKind::kEnum) return Status::success();
  // Only an explicit tag type fixes which bytes are the discriminant, and so
  // which variant the all-zero bytes select.
  if (repr.kind.is(ReprKind::C) || repr.kind.is(ReprKind::Int) ||
      repr.kind.is(ReprKind::CAndInt)) {
    return Status::success();
  }
  return Error::at_call_site(
      "Zeroable requires the enum to be an explicit #[repr(Int)] and/or "
      "#[repr(C)]");
}

Result<TokenStream> Zeroable::asserts(const Item& item,
                                      const TokenStream& crate_path) {
  TokenStream trait_path = crate_member_path(crate_path, "Zeroable");
  switch (item.kind) {
    case ItemKind::kStruct:
      return generate_fields_are_trait(item, nullptr, trait_path);
    case ItemKind::kEnum: {
      // The zero bytes are the zero variant with zeroed fields; the other
      // variants are never produced by zeroing, so they are not checked.
      TRELMO_TRY_ASSIGN(const Variant* zero, get_zero_variant(item));
      if (zero == nullptr) {
        return Error::at_call_site("No variant's discriminant is 0");
      }
      return generate_fields_are_trait(item, zero, trait_path);
    }
    case ItemKind::kUnion:
      // A union's fields are not checked: deriving the trait on a union is
      // the user's promise that its all-zero bytes are a valid value.
      return TokenStream();
  }
  return TokenStream();
}

}  // namespace trelmo
