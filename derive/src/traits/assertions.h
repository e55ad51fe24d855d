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

// Appends `function::<type>();` with the call's own tokens at the call site
// at `type`: the call then stands where the type does, so an unmet bound is
// reported at the type even by a compiler that points at the whole call
// rather than at its type argument (rustc 1.97's nightly does so for a bound
// that a `#[diagnostic::do_not_recommend]` impl could have met, such as
// `bool: AnyBitPattern`). With the call site's hygiene the call stays the
// expansion's: rustc offers no rewrite of it in the user's code (a borrow of
// a field type that is a reference) and lints it as the derive's.
void append_type_check(TokenStream& out, StringView function,
                       const TokenStream& type);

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
