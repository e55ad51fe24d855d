// The texts of the core's declared diagnostics, for expectations.
#include "support/diagnostic_text.h"

namespace trelmo::testing {

namespace {

StringView view_of(std::string_view text) {
  return StringView(text.data(), text.size());
}

}  // namespace

std::string text_of(Diag diag) { return std::string(diagnostic_text(diag)); }

std::string text_of(Diag diag, std::string_view arg0) {
  return std::string(diagnostic_message(diag, view_of(arg0)).view());
}

std::string text_of(Diag diag, std::string_view arg0, std::string_view arg1) {
  return std::string(
      diagnostic_message(diag, view_of(arg0), view_of(arg1)).view());
}

}  // namespace trelmo::testing
