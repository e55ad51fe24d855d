// Test helpers that run a derive over lexed source text and describe its
// output: as flat text, as readable text with spans, or as the messages of
// its compile errors.
#ifndef TRELMO_TESTS_SUPPORT_DERIVE_TEST_H_
#define TRELMO_TESTS_SUPPORT_DERIVE_TEST_H_

#include <string>
#include <string_view>
#include <vector>

#include "frontend/entry.h"
#include "standalone/printer.h"
#include "support/diagnostic_text.h"

namespace trelmo::testing {

// The derive's output printed on one line, tokens separated by spaces
// (joint punctuation glued): `unsafe impl :: trelmo :: Pod for S { }` reads
// `unsafe impl ::trelmo::Pod for S {}`... see print_stream_flat.
std::string expand_flat(DeriveKind derive, std::string_view source);

// Token-by-token comparison that ignores spacing: the derive's output, and
// any Rust text, as their tokens separated by single spaces (groups as their
// delimiters around their tokens; invisible groups as their tokens). Write
// expectations as ordinary Rust:
//   EXPECT_EQ(expand_tokens(DeriveKind::Pod, "#[repr(C)] struct S;"),
//             tokens_of("const _: () = { ... }; unsafe impl ::trelmo::Pod for S
//             {}"));
std::string expand_tokens(DeriveKind derive, std::string_view source);
std::string tokens_of(std::string_view rust_text);
// Any output stream (copies read from `input`) in the same form.
std::string stream_tokens(const TokenStream& stream, const TokenBuffer& input);

// The derive's output as trelmo-expand prints it with --spans; with
// SpanMarks::kSkipCallSite, as the goldens keep it.
std::string expand_with_spans(DeriveKind derive, std::string_view source,
                              SpanMarks marks = SpanMarks::kAll,
                              DeriveOptions options = {});

// One compile error of the output: its message and where its start and end
// spans point (`LINE:COL` in the source, or `site`).
struct CompileError {
  std::string message;
  std::string start;
  std::string end;
};
// The compile errors of the output; empty when the output is items.
std::vector<CompileError> expand_errors(DeriveKind derive,
                                        std::string_view source);

// Expects the derive to answer `source` with exactly one compile error, with
// this message and these start and end positions (`LINE:COL` or `site`; an
// empty `end` is not checked).
void expect_one_error(DeriveKind derive, std::string_view source,
                      std::string_view message, std::string_view start,
                      std::string_view end);

// One row of a refusal table, checked with expect_one_error.
struct ErrorCase {
  std::string source;
  std::string message;
  std::string start;
  std::string end;
};
// `cases` is any range of ErrorCase (an array, a vector).
template <typename Cases>
void expect_each_error(DeriveKind derive, const Cases& cases) {
  for (const ErrorCase& c : cases) {
    expect_one_error(derive, c.source, c.message, c.start, c.end);
  }
}

// Where a span points in `source` lexed as a whole: `LINE:COL` or `site`.
std::string span_position(std::string_view source, Span span);

}  // namespace trelmo::testing

#endif  // TRELMO_TESTS_SUPPORT_DERIVE_TEST_H_
