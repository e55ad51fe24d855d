// Paths into the trait library.
#include "traits/derivable.h"

namespace trelmo {

TokenStream crate_member_path(const TokenStream& crate_path, StringView name) {
  TokenStream path;
  path.append(crate_path);
  path.punct("::");
  path.ident(name);
  return path;
}

Text suffixed_ident(StringView ident_text, StringView suffix) {
  Text text(unraw(ident_text));
  text.append(suffix);
  return text;
}

}  // namespace trelmo
