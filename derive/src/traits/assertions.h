// The compile-time assertion items several traits share: every field's type
// implements a trait, and a type has no padding.
#ifndef TRELMO_TRAITS_ASSERTIONS_H_
#define TRELMO_TRAITS_ASSERTIONS_H_

#include "base/string_view.h"
#include "base/vec.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"

namespace trelmo {

struct DeriveInput;

// The assertions that every type of `fields` (a struct's, a union's, or one
// variant's of an enum) implements the trait of `input.trait_path`: one
// `const _: fn() = || { ... };` item per field, or, under
// `input.options.compact_checks`, one item holding all their checks in
// field order. No fields, no item.
[[nodiscard]] TokenStream generate_fields_are_trait(const DeriveInput& input,
                                                    const Vec<Field>& fields);

// One `const _: () = { ::core::assert!(size_of::< <<name>> >() == (...), ...);
// };`: the sizes of `fields` sum to the type's, after the tag of an enum's
// twin when `item` is an enum.
[[nodiscard]] TokenStream generate_assert_no_padding(const Item& item,
                                                     const Vec<Field>& fields,
                                                     StringView trait_name);

// The assertions of a struct whose every field must implement the trait
// and that must have no padding: the padding assertion and the gap
// assertions that name where its padding lies (both left out when the
// representation rules padding out), then the field-trait assertions.
[[nodiscard]] TokenStream generate_struct_layout_asserts(
    const DeriveInput& input, StringView trait_name);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_ASSERTIONS_H_
