// The crate path by which emitted code names the trait library.
#ifndef TRELMO_FRONTEND_CRATE_PATH_H_
#define TRELMO_FRONTEND_CRATE_PATH_H_

#include "base/result.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"

namespace trelmo {

// `::trelmo` at the call site, or the path of the last
// `#[trelmo(crate = "...")]`, its tokens spanned at the string literal
// (`written`).
struct CratePath {
  TokenStream path;
  bool written = false;
};
[[nodiscard]] Result<CratePath> trelmo_crate_name(const Item& item);

}  // namespace trelmo

#endif  // TRELMO_FRONTEND_CRATE_PATH_H_
