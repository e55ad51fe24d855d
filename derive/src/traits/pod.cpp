// The Pod derive (not built yet: answers with a compile error).
#include "traits/pod.h"

namespace trelmo {

Result<TokenStream> Pod::ident(const Item& /*item*/,
                              const TokenStream& crate_path) {
  return crate_member_path(crate_path, "Pod");
}

Status Pod::check_attributes(const Item& /*item*/) {
  return Error::at_call_site("derive(Pod) is not available yet");
}

}  // namespace trelmo
