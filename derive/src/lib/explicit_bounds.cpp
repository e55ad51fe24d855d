// Explicit bounds and perfect derive (not built yet: the default bounds).
#include "lib/bounds.h"

namespace trelmo {

Result<std::vector<std::vector<TokenStream>>> collect_explicit_bounds(
    const TokenBuffer& /*buffer*/, const std::vector<Attribute>& /*attrs*/,
    std::string_view /*helper*/) {
  return std::vector<std::vector<TokenStream>>();
}

Status apply_explicit_bounds(Item& item, const TokenStream& trait_path,
                             std::string_view /*helper*/,
                             PerfectDeriveFields /*fields_of*/) {
  add_trait_marker(item.generics, *item.tokens, trait_path);
  return Status::success();
}

}  // namespace trelmo
