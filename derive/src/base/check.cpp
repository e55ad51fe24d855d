// Reporting a failed TRELMO_DCHECK (test, fuzz and sanitizer builds only).
#include "base/check.h"

#include <cstdio>
#include <cstdlib>

namespace trelmo {

void dcheck_failed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: TRELMO_DCHECK failed: %s\n", file, line,
               condition);
  std::abort();
}

}  // namespace trelmo
