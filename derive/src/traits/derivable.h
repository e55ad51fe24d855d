// Derivable: the per-trait contract that the derive pipeline drives.
//
// An implementation is a stateless type with static operations; the
// pipeline gathers them into one table per trait (lib/pipeline.h).
// `Derivable` holds the defaults; an implementation derives from it and
// hides what it supplies.
#ifndef TRELMO_TRAITS_DERIVABLE_H_
#define TRELMO_TRAITS_DERIVABLE_H_

#include "base/result.h"
#include "base/string_view.h"
#include "base/text.h"
#include "base/vec.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"

namespace trelmo {

// What `trait_impl` gives: items placed before the impl, and items inside it.
struct TraitItems {
  TokenStream preamble;
  TokenStream body;
};

struct Derivable {
  // Every implementation supplies:
  //   static Result<TokenStream> ident(const Item&, const TokenStream& crate);
  // the trait's path, printed.

  // The helper attribute that carries explicit bounds; empty for none.
  static StringView bounds_helper_attribute() { return {}; }
  // Under perfect derive: the fields whose types are bounded. False for none.
  static bool perfect_derive_fields(const Item& /*item*/,
                                    Vec<Field>* /*fields*/) {
    return false;
  }
  static Status check_attributes(const Item& /*item*/) { return {}; }
  static Result<TokenStream> asserts(const Item& /*item*/,
                                     const TokenStream& /*crate_path*/) {
    return TokenStream();
  }
  static Result<TraitItems> trait_impl(const Item& /*item*/,
                                       const TokenStream& /*crate_path*/) {
    return TraitItems();
  }
  // A second trait path that the derive also implements. False for none.
  static bool companion_trait(const TokenStream& /*crate_path*/,
                              TokenStream* /*trait_path*/) {
    return false;
  }
  static bool uses_added_bounds() { return true; }
};

// `«crate»::«name»`, the path six of the traits answer `ident` with; the
// `::` and the name carry the call-site span.
[[nodiscard]] TokenStream crate_member_path(const TokenStream& crate_path,
                                            StringView name);

// A generated identifier: a declaration identifier's text without any `r#`
// prefix (which cannot stand inside a longer identifier), then `suffix`.
[[nodiscard]] Text suffixed_ident(StringView ident_text, StringView suffix);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_DERIVABLE_H_
