// The CheckedBitPattern derive: which declarations it accepts, its field
// assertions, and which generator builds its `Bits` type.
#include "traits/checked_bit_pattern.h"

#include "traits/assertions.h"
#include "traits/checked_bits_items.h"
#include "traits/repr.h"

namespace trelmo {

namespace {

constexpr StringView kCheckedInternalError =
    "Internal error in CheckedBitPattern derive";

}  // namespace

Result<TokenStream> CheckedBitPattern::ident(const Item& /*item*/,
                                             const TokenStream& crate_path) {
  return crate_member_path(crate_path, "CheckedBitPattern");
}

Status CheckedBitPattern::check_attributes(const Item& item) {
  TRELMO_TRY_ASSIGN(Representation repr, get_repr(*item.tokens, item.attrs));
  ReprKind::Tag kind = repr.kind.tag;
  switch (item.kind) {
    case ItemKind::kUnion:
      return Error::at_call_site(
          "CheckedBitPattern can only be derived on enums and structs");
    case ItemKind::kStruct:
      // Packing alone leaves the field order to the compiler; the bits
      // struct could not reproduce it.
      if (kind == ReprKind::C || kind == ReprKind::Transparent) return {};
      return Error::at_call_site(
          "CheckedBitPattern derive requires the struct to be #[repr(C)] or "
          "#[repr(transparent)]");
    case ItemKind::kEnum:
      if (checked_bits_enum_has_fields(item)) {
        if (kind != ReprKind::Default) return {};
        return Error::at_call_site(
            "CheckedBitPattern requires an explicit repr annotation because "
            "`repr(Rust)` doesn't have a specified type layout");
      }
      if (kind == ReprKind::C || kind == ReprKind::Int) return {};
      return Error::at_call_site(
          "CheckedBitPattern requires the enum to be #[repr(C)] or "
          "#[repr(Int)]");
  }
  return Error::at_call_site(kCheckedInternalError);
}

Result<TokenStream> CheckedBitPattern::asserts(const Item& item,
                                               const TokenStream& crate_path) {
  // The generated bits types would need the parameters too, and a field's
  // `Bits` type of a parameter cannot be named in them.
  if (!item.generics.params.empty()) {
    return Error::at_call_site(
        "CheckedBitPattern cannot be derived for structs containing generic "
        "parameters");
  }
  switch (item.kind) {
    case ItemKind::kStruct:
      return generate_fields_are_trait(
          item, nullptr, crate_member_path(crate_path, "CheckedBitPattern"));
    case ItemKind::kEnum:
      // The nested derives on the generated variant structs check the
      // fields of an enum.
      return TokenStream();
    case ItemKind::kUnion:
      break;
  }
  return Error::at_call_site(kCheckedInternalError);
}

Result<TraitItems> CheckedBitPattern::trait_impl(
    const Item& item, const TokenStream& crate_path) {
  switch (item.kind) {
    case ItemKind::kEnum:
      if (checked_bits_enum_has_fields(item)) {
        return generate_checked_bit_pattern_enum_with_fields(
            item, item.variants, crate_path);
      }
      return generate_checked_bit_pattern_enum_without_fields(item, crate_path);
    case ItemKind::kStruct:
      return generate_checked_bit_pattern_struct(item, crate_path);
    case ItemKind::kUnion:
      break;
  }
  return Error::at_call_site(kCheckedInternalError);
}

}  // namespace trelmo
