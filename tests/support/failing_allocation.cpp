// The replaced allocation functions live in a file of their own: where a
// test inlines them, an optimising g++ sees `free` given what `operator new`
// returned and warns of a mismatch that the two replacements rule out.
#include "support/failing_allocation.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace trelmo::testing {

int FailingAllocation::allocations_left = -1;
bool FailingAllocation::fail_forever = false;

}  // namespace trelmo::testing

using trelmo::testing::FailingAllocation;

void* operator new(std::size_t size) {
  if (FailingAllocation::allocations_left == 0) {
    if (!FailingAllocation::fail_forever) {
      FailingAllocation::allocations_left = -1;
    }
    throw std::bad_alloc();
  }
  if (FailingAllocation::allocations_left > 0) {
    --FailingAllocation::allocations_left;
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
