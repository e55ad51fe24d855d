// The NoUninit derive (not built yet: answers with a compile error).
#include "traits/no_uninit.h"

namespace trelmo {

Result<TokenStream> NoUninit::ident(const Item& /*item*/,
                              const TokenStream& crate_path) {
  return crate_member_path(crate_path, "NoUninit");
}

Status NoUninit::check_attributes(const Item& /*item*/) {
  return Error::at_call_site("derive(NoUninit) is not available yet");
}

}  // namespace trelmo
