// The Zeroable derive (not built yet: answers with a compile error).
#include "traits/zeroable.h"

namespace trelmo {

Result<TokenStream> Zeroable::ident(const Item& /*item*/,
                              const TokenStream& crate_path) {
  return crate_member_path(crate_path, "Zeroable");
}

Status Zeroable::check_attributes(const Item& /*item*/) {
  return Error::at_call_site("derive(Zeroable) is not available yet");
}

}  // namespace trelmo
