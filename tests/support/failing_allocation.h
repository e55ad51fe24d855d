// Allocation failure on demand, for tests of running out of memory: while
// `allocations_left` is not negative, every allocation counts it down and
// the one that finds it at zero throws std::bad_alloc, and so does every
// later one if `fail_forever` is set. The global allocation functions are
// replaced for the whole test binary (the standard's own hook); with the
// counter negative, nothing changes.
#ifndef TRELMO_TESTS_SUPPORT_FAILING_ALLOCATION_H_
#define TRELMO_TESTS_SUPPORT_FAILING_ALLOCATION_H_

namespace trelmo::testing {

struct FailingAllocation {
  static int allocations_left;
  static bool fail_forever;
};

}  // namespace trelmo::testing

#endif  // TRELMO_TESTS_SUPPORT_FAILING_ALLOCATION_H_
