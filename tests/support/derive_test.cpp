// Running derives over lexed source in tests.
#include "support/derive_test.h"

#include <gtest/gtest.h>

#include "platform/lexer.h"
#include "platform/printer.h"

namespace trelmo::testing {

namespace {

bool lex_or_fail(std::string_view source, Lexed* lexed) {
  LexError error;
  if (lex_source(source, lexed, &error)) return true;
  ADD_FAILURE() << "lexing failed at byte " << error.offset << ": "
                << std::string(error.message.view());
  return false;
}

std::string position(const Lexed& lexed, Span span) {
  if (span.is_call_site() || span.token_index() >= lexed.map.start.size()) {
    return "site";
  }
  uint32_t offset = span.part() == Span::Part::kClose
                        ? lexed.map.close[span.token_index()]
                        : lexed.map.start[span.token_index()];
  uint32_t line = 0;
  uint32_t column = 0;
  line_column(lexed.map.source, offset, &line, &column);
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

std::string expand_flat(DeriveKind derive, std::string_view source) {
  Lexed lexed;
  if (!lex_or_fail(source, &lexed)) return {};
  TokenStream out = run_derive(derive, lexed.tokens);
  return std::string(print_stream_flat(out, lexed.tokens).view());
}

std::string expand_with_spans(DeriveKind derive, std::string_view source) {
  Lexed lexed;
  if (!lex_or_fail(source, &lexed)) return {};
  TokenStream out = run_derive(derive, lexed.tokens);
  return std::string(print_stream(out, lexed.tokens, &lexed.map).view());
}

std::vector<CompileError> expand_errors(DeriveKind derive,
                                        std::string_view source) {
  std::vector<CompileError> errors;
  Lexed lexed;
  if (!lex_or_fail(source, &lexed)) return errors;
  TokenStream out = run_derive(derive, lexed.tokens);
  // Each error is `:: core :: compile_error ! { "message" }`: seven entries
  // then the brace group and its literal.
  uint32_t i = 0;
  while (i + 8 < out.size() && out[i + 5].kind == OutKind::kIdent &&
         out.text(out[i + 5]) == "compile_error") {
    const OutToken& literal = out[i + 8];
    std::string text(out.text(literal));
    std::string message;
    // Undo the escaping of quotes and backslashes.
    for (size_t k = 1; k + 1 < text.size(); ++k) {
      if (text[k] == '\\' && k + 2 < text.size()) ++k;
      message.push_back(text[k]);
    }
    errors.push_back(CompileError{message, position(lexed, out[i].span),
                                  position(lexed, literal.span)});
    i += 9;
  }
  return errors;
}

std::string span_position(std::string_view source, Span span) {
  Lexed lexed;
  if (!lex_or_fail(source, &lexed)) return {};
  return position(lexed, span);
}

}  // namespace trelmo::testing
