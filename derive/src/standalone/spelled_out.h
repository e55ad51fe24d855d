// Output streams token by token, as the compiler sees them: what tests,
// tools and fuzzers look at.
#ifndef TRELMO_STANDALONE_SPELLED_OUT_H_
#define TRELMO_STANDALONE_SPELLED_OUT_H_

#include "tokens/token_stream.h"

namespace trelmo {

// `stream` with every text entry (OutKind::kText) replaced by the tokens it
// lexes into, at the call site; everything else as it is.
[[nodiscard]] TokenStream spelled_out(const TokenStream& stream);

}  // namespace trelmo

#endif  // TRELMO_STANDALONE_SPELLED_OUT_H_
