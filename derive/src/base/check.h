// TRELMO_DCHECK: invariants of our own code (never user input), checked in
// test, fuzz and sanitizer builds and compiled out of the shipped library.
#ifndef TRELMO_BASE_CHECK_H_
#define TRELMO_BASE_CHECK_H_

namespace trelmo {
[[noreturn]] void dcheck_failed(const char* condition, const char* file,
                                int line);
}  // namespace trelmo

#if defined(TRELMO_DCHECKS) && TRELMO_DCHECKS
#define TRELMO_DCHECK(condition) \
  ((condition) ? (void)0         \
               : ::trelmo::dcheck_failed(#condition, __FILE__, __LINE__))
#else
#define TRELMO_DCHECK(condition) ((void)0)
#endif

#endif  // TRELMO_BASE_CHECK_H_
