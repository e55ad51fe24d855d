// Running derives over lexed source in tests.
#include "support/derive_test.h"

#include <gtest/gtest.h>

#include "lexer/lexer.h"
#include "standalone/printer.h"
#include "standalone/spelled_out.h"

namespace trelmo::testing {

namespace {

// ADD_FAILURE marks the test failed but does not stop it, so each caller must check for false and
// return an empty result before reading `lexed`.
bool lex_or_fail(std::string_view source, Lexed* lexed) {
  LexError error;
  if (lex_source(source, lexed, &error)) return true;
  ADD_FAILURE() << "lexing failed at byte " << error.offset << ": "
                << std::string(error.message.view());
  return false;
}

// Gives `mixed`, `site`, `LINE:COL`, or `site:LINE:COL` for a call-site span that also carries a
// token, as in `site:3:5`.
std::string position(const Lexed& lexed, Span span) {
  if (span.is_mixed_site()) return "mixed";
  // The bound check must come before the map lookups below: a token index past the lexed tokens
  // has no place in the source and reads as `site`.
  if (span.is_call_site() || span.token_index() >= lexed.map.start.size()) {
    return "site";
  }
  // A group is one token with two places in the source, so the span's part decides between its
  // closing and its opening delimiter.
  uint32_t offset = span.part() == Span::Part::kClose
                        ? lexed.map.close[span.token_index()]
                        : lexed.map.start[span.token_index()];
  uint32_t line = 0;
  uint32_t column = 0;
  line_column(lexed.map.source, offset, &line, &column);
  std::string place = std::to_string(line) + ":" + std::to_string(column);
  return span.is_call_site_at_token() ? "site:" + place : place;
}

// Declared ahead because append_token and append_tokens call each other to walk nested groups.
void append_tokens(const TokenBuffer& buffer, TokenRange range,
                   std::string& out);

void append_word(std::string& out, std::string_view word) {
  if (!out.empty()) out.push_back(' ');
  out.append(word);
}

void append_group(Delimiter delimiter, bool open, std::string& out) {
  // Both tables are indexed by the numeric value of Delimiter, so their order must follow that
  // enum. The empty last entry makes an invisible group print as its contents alone.
  static constexpr const char* kOpen[] = {"(", "{", "[", ""};
  static constexpr const char* kClose[] = {")", "}", "]", ""};
  const char* text = (open ? kOpen : kClose)[static_cast<int>(delimiter)];
  if (*text != 0) append_word(out, text);
}

void append_token(const TokenBuffer& buffer, uint32_t index, std::string& out) {
  const Token& token = buffer[index];
  switch (token.kind) {
    case TokenKind::kIdent:
    case TokenKind::kLiteral:
      append_word(out, token.text);
      return;
    case TokenKind::kPunct:
      append_word(out, std::string_view(&token.punct, 1));
      return;
    case TokenKind::kGroup:
      append_group(token.delimiter, true, out);
      append_tokens(buffer, buffer.inner(index), out);
      append_group(token.delimiter, false, out);
      return;
  }
}

void append_tokens(const TokenBuffer& buffer, TokenRange range,
                   std::string& out) {
  // `end` steps over a whole group. Its contents were already printed by append_token, so stepping
  // by one would print them twice.
  for (uint32_t i = range.begin; i < range.end; i = buffer[i].end) {
    append_token(buffer, i, out);
  }
}

// `input` must be the buffer the stream's copies refer to, since a copy holds only an index into
// it. A copied group brings all its contents along.
void append_stream(const TokenStream& stream, uint32_t begin, uint32_t end,
                   const TokenBuffer& input, std::string& out) {
  for (uint32_t i = begin; i < end; i = stream.next(i)) {
    const OutToken& token = stream[i];
    switch (token.kind) {
      case OutKind::kCopy:
        append_token(input, token.index, out);
        break;
      case OutKind::kIdent:
      case OutKind::kLiteral:
        append_word(out, stream.text(token));
        break;
      case OutKind::kPunct:
        append_word(out, std::string_view(&token.punct, 1));
        break;
      case OutKind::kGroup:
        append_group(token.delimiter, true, out);
        // The contents of a group lie between it and its next sibling. In `a (b) c` the group is
        // at 1 and next(1) is 3, so this prints index 2 and the loop goes on at 3.
        append_stream(stream, i + 1, stream.next(i), input, out);
        append_group(token.delimiter, false, out);
        break;
      case OutKind::kText:
        // Spelled out before.
        break;
    }
  }
}

}  // namespace

std::string expand_tokens(DeriveKind derive, std::string_view source) {
  Lexed lexed;
  // The empty text returned here cannot hide a problem when two results are compared, because the
  // lexing failure is already recorded.
  if (!lex_or_fail(source, &lexed)) return {};
  return stream_tokens(answer_tokens(run_derive(derive, lexed.tokens)),
                       lexed.tokens);
}

std::string stream_tokens(const TokenStream& stream, const TokenBuffer& input) {
  std::string text;
  // append_stream prints nothing for a text token, so the stream has to be spelled out first or
  // those tokens would silently drop out of the comparison.
  const TokenStream spelled = spelled_out(stream);
  append_stream(spelled, 0, spelled.size(), input, text);
  return text;
}

std::string tokens_of(std::string_view rust_text) {
  Lexed lexed;
  if (!lex_or_fail(rust_text, &lexed)) return {};
  std::string text;
  append_tokens(lexed.tokens, lexed.tokens.all(), text);
  return text;
}

std::string expand_flat(DeriveKind derive, std::string_view source) {
  Lexed lexed;
  if (!lex_or_fail(source, &lexed)) return {};
  TokenStream out = answer_tokens(run_derive(derive, lexed.tokens));
  return std::string(print_stream_flat(out, lexed.tokens).view());
}

std::string expand_with_spans(DeriveKind derive, std::string_view source,
                              SpanMarks marks, DeriveOptions options) {
  Lexed lexed;
  if (!lex_or_fail(source, &lexed)) return {};
  TokenStream out = answer_tokens(run_derive(derive, lexed.tokens, options));
  // The source map is passed along so that the printer can turn token spans into places in
  // `source`.
  return std::string(print_stream(out, lexed.tokens, &lexed.map, marks).view());
}

std::vector<CompileError> expand_errors(DeriveKind derive,
                                        std::string_view source) {
  std::vector<CompileError> errors;
  Lexed lexed;
  if (!lex_or_fail(source, &lexed)) return errors;
  // Reads the result directly instead of going through answer_tokens, which keeps each message
  // apart with its own two spans, in the order reported.
  Result<TokenStream> out = run_derive(derive, lexed.tokens);
  if (out.ok()) return errors;
  for (const Message& message : out.error().messages()) {
    errors.push_back(CompileError{std::string(message.text.view()),
                                  position(lexed, message.start),
                                  position(lexed, message.end)});
  }
  return errors;
}

void expect_one_error(DeriveKind derive, std::string_view source,
                      std::string_view message, std::string_view start,
                      std::string_view end) {
  // Names the source in every failure below, which tells the rows of a table apart when
  // expect_each_error loops over them.
  SCOPED_TRACE(std::string(source));
  std::vector<CompileError> errors = expand_errors(derive, source);
  // Must be the ASSERT form: it leaves this function on a mismatch, so errors[0] is never read
  // from an empty vector. A calling loop still goes on to its next row.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, message);
  EXPECT_EQ(errors[0].start, start);
  if (!end.empty()) {
    EXPECT_EQ(errors[0].end, end);
  }
}

// The span holds a token index, not an offset, so `source` must be the same text the span was made
// from; another text would give the place of an unrelated token.
std::string span_position(std::string_view source, Span span) {
  Lexed lexed;
  if (!lex_or_fail(source, &lexed)) return {};
  return position(lexed, span);
}

}  // namespace trelmo::testing
