// The texts of the declared diagnostics.
#include "base/diagnostic.h"

namespace trelmo {

namespace {

// Expands the diagnostics list into a table in the same order as the Diag enumerators, so that an
// enumerator's value is its index; messages are formed by filling the indexed text's placeholders.
constexpr StringView kDiagnosticTexts[] = {
#define TRELMO_DIAGNOSTIC(name, text) text,
#include "base/diagnostics.def"
#undef TRELMO_DIAGNOSTIC
};

}  // namespace

StringView diagnostic_text(Diag diag) {
  return kDiagnosticTexts[static_cast<uint8_t>(diag)];
}

Text diagnostic_message(Diag diag) { return Text(diagnostic_text(diag)); }

Text diagnostic_message(Diag diag, StringView arg0) {
  return format(diagnostic_text(diag), arg0);
}

Text diagnostic_message(Diag diag, StringView arg0, StringView arg1) {
  return format(diagnostic_text(diag), arg0, arg1);
}

}  // namespace trelmo
