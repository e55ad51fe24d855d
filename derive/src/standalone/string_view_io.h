// Writing the core's StringView to a standard stream, for tests and tools
// (and for GoogleTest, which prints values with operator<<).
#ifndef TRELMO_STANDALONE_STRING_VIEW_IO_H_
#define TRELMO_STANDALONE_STRING_VIEW_IO_H_

#include <ostream>

#include "base/string_view.h"

namespace trelmo {

inline std::ostream& operator<<(std::ostream& out, StringView text) {
  return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace trelmo

#endif  // TRELMO_STANDALONE_STRING_VIEW_IO_H_
