// The compile-time assertion items several traits share: every field's type
// implements a trait, and a type has no padding.
#ifndef TRELMO_TRAITS_ASSERTIONS_H_
#define TRELMO_TRAITS_ASSERTIONS_H_

#include "base/result.h"
#include "base/string_view.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"

namespace trelmo {

// One `const _: fn() = || { ... };` item per selected field. `variant`
// selects an enum's fields; it is ignored for structs and unions.
[[nodiscard]] Result<TokenStream> generate_fields_are_trait(
    const Item& item, const Variant* variant, const TokenStream& trait_path);

// One `const _: () = { assert!(size_of::<«name»>() == (...), "...",); };`.
[[nodiscard]] Result<TokenStream> generate_assert_no_padding(
    const Item& item, const Variant* variant, StringView trait_name);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_ASSERTIONS_H_
