// Diag: the name of each message the core reports (base/diagnostics.def),
// and the text it stands for.
#ifndef TRELMO_BASE_DIAGNOSTIC_H_
#define TRELMO_BASE_DIAGNOSTIC_H_

#include <cstdint>

#include "base/string_view.h"
#include "base/text.h"

namespace trelmo {

enum class Diag : uint8_t {
#define TRELMO_DIAGNOSTIC(name, text) name,
#include "base/diagnostics.def"
#undef TRELMO_DIAGNOSTIC
};

// The declared text, with its `{}` placeholders.
[[nodiscard]] StringView diagnostic_text(Diag diag);

// The text with each `{}`, in order, replaced by an argument.
[[nodiscard]] Text diagnostic_message(Diag diag);
[[nodiscard]] Text diagnostic_message(Diag diag, StringView arg0);
[[nodiscard]] Text diagnostic_message(Diag diag, StringView arg0,
                                      StringView arg1);

}  // namespace trelmo

#endif  // TRELMO_BASE_DIAGNOSTIC_H_
