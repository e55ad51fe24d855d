// What a field type's tokens tell about its layout on every target: the
// primitive numbers, arrays of them, `()`, `PhantomData` and the standard
// library's transparent wrappers of them, whose sizes the language fixes and
// whose alignments never exceed their primitive's size.
#ifndef TRELMO_TRAITS_LAYOUT_BOUNDS_H_
#define TRELMO_TRAITS_LAYOUT_BOUNDS_H_

#include <cstdint>

#include "tokens/token_buffer.h"

namespace trelmo {

// `known`: the alignment is a power of two at most `max_align`, and at least
// that of a primitive `follow_align` wide, on every target whose pointers
// are as wide as the bound was asked for; `size_known`: the size is `size`
// there. Any other type (a user's type, a path, a tuple) is not known.
struct LayoutBound {
  bool known = false;
  bool size_known = false;
  uint64_t size = 0;
  uint64_t max_align = 0;
  uint64_t follow_align = 0;
};

// The bound of the type `ty` as written, on targets whose pointers are
// `pointer_bytes` wide (2, 4 or 8), where `usize` and `isize` have the layout
// of the integer of that size. A name is taken for the type it spells in the
// standard library: a crate that defines its own `u32` or `Wrapping` gets a
// wrong bound, which only makes the derive leave out a gap assertion, never
// report a gap.
[[nodiscard]] LayoutBound layout_bound(const TokenBuffer& buffer, TokenRange ty,
                                       uint64_t pointer_bytes);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_LAYOUT_BOUNDS_H_
