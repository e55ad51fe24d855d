// The texts of the core's declared diagnostics, for expectations: tests
// name a message by its Diag, never by a copy of its text.
#ifndef TRELMO_TESTS_SUPPORT_DIAGNOSTIC_TEXT_H_
#define TRELMO_TESTS_SUPPORT_DIAGNOSTIC_TEXT_H_

#include <string>
#include <string_view>

#include "base/diagnostic.h"

namespace trelmo::testing {

// The text, its `{}` replaced by the arguments.
std::string text_of(Diag diag);
std::string text_of(Diag diag, std::string_view arg0);
std::string text_of(Diag diag, std::string_view arg0, std::string_view arg1);

}  // namespace trelmo::testing

#endif  // TRELMO_TESTS_SUPPORT_DIAGNOSTIC_TEXT_H_
