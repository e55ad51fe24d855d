// The assertions that name where a `repr(C)` struct's padding lies: one item
// per gap, between two fields or after the last one.
#ifndef TRELMO_TRAITS_PADDING_GAPS_H_
#define TRELMO_TRAITS_PADDING_GAPS_H_

#include "base/string_view.h"
#include "tokens/token_stream.h"

namespace trelmo {

struct DeriveInput;

// For a struct laid out in declaration order (`repr(C)`, any packing or
// alignment), one `const _: () = ...;` per field: that the previous field
// ends where this one starts (at this field's span), and, after the last,
// that it ends where the struct does (at the last field's span). A gap fails
// its item with a message naming the fields and the gap's size in bytes.
// Nothing for other layouts, whose fields the compiler may reorder, or for
// a struct without fields, which the padding assertion covers alone.
[[nodiscard]] TokenStream generate_padding_gap_asserts(const DeriveInput& input,
                                                       StringView trait_name);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_PADDING_GAPS_H_
