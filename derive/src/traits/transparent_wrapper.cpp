// The TransparentWrapper derive (not built yet: answers with a compile error).
#include "traits/transparent_wrapper.h"

namespace trelmo {

Result<TokenStream> TransparentWrapper::ident(const Item& /*item*/,
                              const TokenStream& crate_path) {
  return crate_member_path(crate_path, "TransparentWrapper");
}

Status TransparentWrapper::check_attributes(const Item& /*item*/) {
  return Error::at_call_site("derive(TransparentWrapper) is not available yet");
}

}  // namespace trelmo
