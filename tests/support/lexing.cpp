// Lexing fixtures for tests.
#include "support/lexing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "standalone/string_view_io.h"

namespace trelmo::testing {

// Lexes test sources, reporting an unexpected outcome as a non-fatal test failure, and prints
// token buffers on one line. Both lexing helpers still return after a failure, so the calling test
// goes on with what lex_source left. The dump walks the flat buffer by index and recovers the
// nesting from the end index of each group.
Lexed lex_for_test(std::string_view source) {
  Lexed lexed;
  // The arena outlives moves of the buffer, so views into it stay valid.
  std::string_view text = lexed.tokens.arena().store(source);
  LexError error;
  if (!lex_source(text, &lexed, &error)) {
    uint32_t line = 0;
    uint32_t column = 0;
    line_column(source, error.offset, &line, &column);
    ADD_FAILURE() << "lexing failed at " << line << ":" << column << ": "
                  << error.message.view() << "\nin: " << source;
  }
  return lexed;
}

LexError lex_error_for_test(std::string_view source) {
  Lexed lexed;
  LexError error;
  if (lex_source(source, &lexed, &error)) {
    ADD_FAILURE() << "lexed without error: " << source;
  }
  return error;
}

std::string dump_tokens(const TokenBuffer& tokens, TokenRange range) {
  std::string out;
  // Ends of the groups entered so far, innermost last, with their closers.
  std::vector<std::pair<uint32_t, const char*>> open;
  // No space after an opener or at the start.
  bool fresh = true;
  uint32_t end = range.end < tokens.size() ? range.end : tokens.size();
  for (uint32_t i = range.begin; i < end; ++i) {
    // A group's end is the index just past its contents, and several groups can share it. In
    // `((a)) b` both groups end at 3, so two closers come before `b`.
    while (!open.empty() && open.back().first <= i) {
      out.append(open.back().second);
      open.pop_back();
      fresh = false;
    }
    const Token& token = tokens[i];
    if (!fresh) out.push_back(' ');
    fresh = false;
    switch (token.kind) {
      case TokenKind::kIdent:
        out.append("I(").append(token.text).append(")");
        break;
      case TokenKind::kLiteral:
        out.append("L(").append(token.text).append(")");
        break;
      case TokenKind::kPunct:
        out.append(token.spacing == Spacing::kJoint ? "J(" : "P(");
        out.push_back(token.punct);
        out.append(")");
        break;
      case TokenKind::kGroup: {
        // Both tables are indexed by the numeric value of the delimiter and must keep the enum's
        // order.
        static constexpr const char* kOpen[] = {"(", "{", "[", "«"};
        static constexpr const char* kClose[] = {")", "}", "]", "»"};
        int d = static_cast<int>(token.delimiter);
        out.append(kOpen[d]);
        open.emplace_back(token.end, kClose[d]);
        fresh = true;
        break;
      }
    }
  }
  // Groups that reach the end of the range meet no later token, so their closers are written here,
  // innermost first.
  while (!open.empty()) {
    out.append(open.back().second);
    open.pop_back();
  }
  return out;
}

std::string dump_tokens(const TokenBuffer& tokens) {
  return dump_tokens(tokens, tokens.all());
}

}  // namespace trelmo::testing
