// The compile-time assertion items several traits share: every field's type
// implements a trait, and a type has no padding.
#ifndef TRELMO_TRAITS_ASSERTIONS_H_
#define TRELMO_TRAITS_ASSERTIONS_H_

#include "base/string_view.h"
#include "base/vec.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"

namespace trelmo {

// One `const _: fn() = || { ... };` item per field of `fields` (a struct's,
// a union's, or one variant's of an enum).
[[nodiscard]] TokenStream generate_fields_are_trait(
    const Item& item, const Vec<Field>& fields, const TokenStream& trait_path);

// One `const _: () = { ::core::assert!(size_of::<«name»>() == (...), ...);
// };`: the sizes of `fields` sum to the type's, after the tag of an enum's
// twin when `item` is an enum.
[[nodiscard]] TokenStream generate_assert_no_padding(const Item& item,
                                                     const Vec<Field>& fields,
                                                     StringView trait_name);

// The assertions of a struct whose every field must implement `trait_path`
// and that must have no padding: the padding assertion (left out when the
// representation rules padding out), then the field-trait assertions.
[[nodiscard]] TokenStream generate_struct_layout_asserts(
    const Item& item, bool padding_free, const TokenStream& trait_path,
    StringView trait_name);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_ASSERTIONS_H_
