// The primitive types' table.
#include "traits/primitive_types.h"

namespace trelmo {

namespace {

// Each alignment divides its size on every target (`u64` is 4-aligned on
// 32-bit x86, `u128` 8-aligned on some targets), so the size bounds it.
constexpr PrimitiveType kPrimitiveTypes[] = {
    {"u8", 1},    {"i8", 1},    {"bool", 1},  {"u16", 2},
    {"i16", 2},   {"u32", 4},   {"i32", 4},   {"f32", 4},
    {"char", 4},  {"u64", 8},   {"i64", 8},   {"f64", 8},
    {"u128", 16}, {"i128", 16}, {"usize", 0}, {"isize", 0},
};

}  // namespace

const PrimitiveType* find_primitive_type(StringView name) {
  for (const PrimitiveType& primitive : kPrimitiveTypes) {
    if (name == primitive.name) return &primitive;
  }
  return nullptr;
}

}  // namespace trelmo
