// The Contiguous derive (not built yet: answers with a compile error).
#include "traits/contiguous.h"

namespace trelmo {

Result<TokenStream> Contiguous::ident(const Item& /*item*/,
                              const TokenStream& crate_path) {
  return crate_member_path(crate_path, "Contiguous");
}

Status Contiguous::check_attributes(const Item& /*item*/) {
  return Error::at_call_site("derive(Contiguous) is not available yet");
}

}  // namespace trelmo
