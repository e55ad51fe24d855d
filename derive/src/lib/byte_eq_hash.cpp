// ByteEq and ByteHash (not built yet: answer with a compile error).
#include "lib/byte_eq_hash.h"

namespace trelmo {

Result<TokenStream> expand_byte_eq(const Item& /*item*/) {
  return Error::at_call_site("derive(ByteEq) is not available yet");
}

Result<TokenStream> expand_byte_hash(const Item& /*item*/) {
  return Error::at_call_site("derive(ByteHash) is not available yet");
}

}  // namespace trelmo
