// The nine derive entry points. Each takes the tokens of one item
// declaration and returns the output tokens or the first error; only the C
// surface (frontend/ffi.cpp) and tools turn an error into compile-error
// tokens, so that tests look at the error itself.
#ifndef TRELMO_FRONTEND_ENTRY_H_
#define TRELMO_FRONTEND_ENTRY_H_

#include <cstdint>

#include "base/result.h"
#include "base/string_view.h"
#include "tokens/token_buffer.h"
#include "tokens/token_stream.h"
#include "traits/derive_options.h"

// In registration order: derive name, entry function.
#define TRELMO_FOR_EACH_DERIVE(X)           \
  X(Pod, derive_pod)                        \
  X(AnyBitPattern, derive_anybitpattern)    \
  X(Zeroable, derive_zeroable)              \
  X(NoUninit, derive_no_uninit)             \
  X(CheckedBitPattern, derive_maybe_pod)    \
  X(TransparentWrapper, derive_transparent) \
  X(Contiguous, derive_contiguous)          \
  X(ByteEq, derive_byte_eq)                 \
  X(ByteHash, derive_byte_hash)

namespace trelmo {

enum class DeriveKind : uint8_t {
#define TRELMO_DERIVE_ENUMERATOR(name, entry) name,
  TRELMO_FOR_EACH_DERIVE(TRELMO_DERIVE_ENUMERATOR)
#undef TRELMO_DERIVE_ENUMERATOR
};
inline constexpr uint32_t kDeriveCount = 9;

#define TRELMO_DERIVE_ENTRY(name, entry)                            \
  [[nodiscard]] Result<TokenStream> entry(const TokenBuffer& input, \
                                          DeriveOptions options);
TRELMO_FOR_EACH_DERIVE(TRELMO_DERIVE_ENTRY)
#undef TRELMO_DERIVE_ENTRY

[[nodiscard]] Result<TokenStream> run_derive(DeriveKind derive,
                                             const TokenBuffer& input,
                                             DeriveOptions options = {});

// A derive's name and back, for tests and tools: defined with them, in
// standalone/derive_names.cpp, since no derive call needs them.
[[nodiscard]] bool derive_from_name(StringView name, DeriveKind* derive);
[[nodiscard]] StringView derive_name(DeriveKind derive);

// For each message: `::core::compile_error! { "<<message>>" }`, the path and
// `!` at the message's start span, the braces and the literal at its end.
[[nodiscard]] TokenStream compile_error_form(const Error& error);
// The answer a derive hands the compiler: its items, or the compile-error
// form of its error.
[[nodiscard]] TokenStream answer_tokens(Result<TokenStream> result);

}  // namespace trelmo

#endif  // TRELMO_FRONTEND_ENTRY_H_
