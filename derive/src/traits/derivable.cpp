// Paths into the trait library.
#include "traits/derivable.h"

namespace trelmo {

TokenStream crate_member_path(const TokenStream& crate_path,
                              std::string_view name) {
  TokenStream path;
  path.append(crate_path);
  path.punct("::");
  path.ident(name);
  return path;
}

Text suffixed_ident(std::string_view ident_text, std::string_view suffix) {
  Text text(unraw(ident_text));
  text.append(suffix);
  return text;
}

}  // namespace trelmo
