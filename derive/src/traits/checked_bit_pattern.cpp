// The CheckedBitPattern derive (not built yet: answers with a compile error).
#include "traits/checked_bit_pattern.h"

namespace trelmo {

Result<TokenStream> CheckedBitPattern::ident(const Item& /*item*/,
                              const TokenStream& crate_path) {
  return crate_member_path(crate_path, "CheckedBitPattern");
}

Status CheckedBitPattern::check_attributes(const Item& /*item*/) {
  return Error::at_call_site("derive(CheckedBitPattern) is not available yet");
}

}  // namespace trelmo
