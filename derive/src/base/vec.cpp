// Vec's growth: one function for every element type.
#include "base/vec.h"

#include <cstdint>
#include <cstring>

namespace trelmo::vec_detail {

void* grow(void* data, size_t used_bytes, size_t* capacity, size_t element_size,
           size_t min_capacity) {
  size_t new_capacity = *capacity * 2;
  if (new_capacity < min_capacity) new_capacity = min_capacity;
  // A first buffer of at least 256 bytes: most of the core's vectors are
  // small streams and lists, which then grow once or never instead of
  // three or four times.
  if (new_capacity * element_size < 256) new_capacity = 256 / element_size;
  if (new_capacity < 4) new_capacity = 4;
  if (new_capacity > static_cast<size_t>(-1) / 2 / element_size) {
    throw std::bad_alloc();
  }
  void* grown = ::operator new(new_capacity* element_size);
  if (used_bytes != 0) std::memcpy(grown, data, used_bytes);
  ::operator delete(data);
  *capacity = new_capacity;
  return grown;
}

void* grow_for_one(void* data, size_t used_bytes, size_t* capacity,
                   size_t element_size, const void** item) {
  // Compared as addresses: `*item` need not point into the buffer.
  uintptr_t offset =
      reinterpret_cast<uintptr_t>(*item) - reinterpret_cast<uintptr_t>(data);
  bool inside = data != nullptr && offset < used_bytes;
  void* grown = grow(data, used_bytes, capacity, element_size,
                     used_bytes / element_size + 1);
  if (inside) *item = static_cast<const char*>(grown) + offset;
  return grown;
}

void release(void* data) noexcept { ::operator delete(data); }

}  // namespace trelmo::vec_detail
