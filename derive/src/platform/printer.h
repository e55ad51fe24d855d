// Printing tokens back to Rust source text.
#ifndef TRELMO_PLATFORM_PRINTER_H_
#define TRELMO_PLATFORM_PRINTER_H_

#include "platform/lexer.h"
#include "platform/text.h"
#include "platform/token_buffer.h"
#include "platform/token_stream.h"

namespace trelmo {

// The token-wise text of a range: tokens separated by one space, joint
// punctuation glued to what follows. Two ranges print equal exactly when
// their tokens are equal, whatever the spacing in the source.
[[nodiscard]] Text print_range(const TokenBuffer& buffer, TokenRange range);

// Output tokens as Rust source text, copies printed from `input`. Line
// breaks follow `;` and brace groups, indented by nesting. With `spans`
// set, each token is followed by `@LINE:COL` of the input (a group: its
// opener's position after the opener, its closer's after the closer) or
// `@site` for the call site.
[[nodiscard]] Text print_stream(const TokenStream& stream,
                                const TokenBuffer& input,
                                const SourceMap* spans);

// The same one-line, one-space form as print_range, for output tokens.
[[nodiscard]] Text print_stream_flat(const TokenStream& stream,
                                     const TokenBuffer& input);

}  // namespace trelmo

#endif  // TRELMO_PLATFORM_PRINTER_H_
