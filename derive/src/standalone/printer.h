// Printing tokens back to Rust source text, for goldens, tests and
// trelmo-expand. (The one-line form of input ranges, which the derives use,
// is platform/flat_print.h.)
#ifndef TRELMO_STANDALONE_PRINTER_H_
#define TRELMO_STANDALONE_PRINTER_H_

#include "base/text.h"
#include "lexer/lexer.h"
#include "tokens/flat_print.h"
#include "tokens/token_buffer.h"
#include "tokens/token_stream.h"

namespace trelmo {

// Which tokens print where their span points, when spans are printed.
enum class SpanMarks : uint8_t {
  kAll,  // `@site` after call-site tokens too
  // Call-site tokens print bare, so that the few tokens spanned elsewhere
  // stand out (the goldens' form).
  kSkipCallSite,
};

// Output tokens as Rust source text, copies printed from `input`. Line
// breaks follow `;` and brace groups, indented by nesting. With `spans`
// set, each token is followed by `@LINE:COL` of the input (a group: its
// opener's position after the opener, its closer's after the closer),
// `@mixed` for the mixed site or `@site` for the call site (unless `marks`
// skips it); tokens are then separated by single spaces either way.
[[nodiscard]] Text print_stream(const TokenStream& stream,
                                const TokenBuffer& input,
                                const SourceMap* spans,
                                SpanMarks marks = SpanMarks::kAll);

// The one-line form of print_range, for output tokens.
[[nodiscard]] Text print_stream_flat(const TokenStream& stream,
                                     const TokenBuffer& input);

}  // namespace trelmo

#endif  // TRELMO_STANDALONE_PRINTER_H_
