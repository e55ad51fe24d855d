// The AnyBitPattern derive.
#include "traits/any_bit_pattern.h"

#include "traits/assertions.h"

namespace trelmo {

Result<TokenStream> AnyBitPattern::ident(const Item& /*item*/,
                                         const TokenStream& crate_path) {
  return crate_member_path(crate_path, "AnyBitPattern");
}

Result<TokenStream> AnyBitPattern::asserts(const Item& item,
                                           const TokenStream& crate_path) {
  switch (item.kind) {
    case ItemKind::kStruct:
      return generate_fields_are_trait(
          item, nullptr, crate_member_path(crate_path, "AnyBitPattern"));
    case ItemKind::kEnum:
      return Error::at_call_site(
          "Deriving AnyBitPattern is not supported for enums");
    case ItemKind::kUnion:
      // A union's fields are not checked: deriving the trait on a union is
      // the user's promise that every bit pattern is valid for it.
      return TokenStream();
  }
  return TokenStream();
}

bool AnyBitPattern::companion_trait(const TokenStream& crate_path,
                                    TokenStream* trait_path) {
  *trait_path = crate_member_path(crate_path, "Zeroable");
  return true;
}

}  // namespace trelmo
