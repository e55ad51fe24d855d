// The language's primitive number types, `bool` and `char`, by name: what a
// derive may assume of a field type written as one of these names.
#ifndef TRELMO_TRAITS_PRIMITIVE_TYPES_H_
#define TRELMO_TRAITS_PRIMITIVE_TYPES_H_

#include <cstdint>

#include "base/string_view.h"

namespace trelmo {

struct PrimitiveType {
  StringView name;
  // The size in bytes, the same on every target; 0 for `usize` and `isize`,
  // which are as wide as pointers.
  uint64_t size;
};

// The primitive type spelled `name`, or null. A name is taken for the type
// it spells in the language: a crate may shadow it with its own type.
[[nodiscard]] const PrimitiveType* find_primitive_type(StringView name);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_PRIMITIVE_TYPES_H_
