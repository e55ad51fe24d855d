// Parser test fixtures.
#include "parser/parse_fixture.h"

#include "standalone/printer.h"
#include "support/lexing.h"

namespace trelmo::testing {

namespace {

// Turns Rust text into the buffer the parser tests read, and turns parser results back into
// comparable text. Source is lexed, then copied token by token while `$(...)` and `$crate` are
// rewritten; the copy records in `origin` which lexed token each new one came from. Positions are
// found by following that index back into the source map, so pushes to `tokens` and `origin` must
// stay in step.
void fixture_copy(const TokenBuffer& in, TokenRange range, ParseFixture& out) {
  for (uint32_t i = range.begin; i < range.end;) {
    const Token& token = in[i];
    bool dollar = token.kind == TokenKind::kPunct && token.punct == '$' &&
                  i + 1 < range.end;
    if (dollar && in[i + 1].kind == TokenKind::kGroup &&
        in[i + 1].delimiter == Delimiter::kParenthesis) {
      // One group replaces two lexed tokens, the `$` and the parenthesis; its origin is the
      // parenthesis, so its position is that of the `(`.
      uint32_t group = out.tokens.open_group(Delimiter::kNone, Span(), true);
      out.origin.push_back(i + 1);
      fixture_copy(in, in.inner(i + 1), out);
      out.tokens.close_group(group);
      // `end` is the index just past the group's contents, which the recursive call has already
      // copied.
      i = in[i + 1].end;
      continue;
    }
    if (dollar && in[i + 1].kind == TokenKind::kIdent &&
        in[i + 1].text == "crate") {
      Token ident = in[i + 1];
      ident.text = "$crate";
      out.tokens.push_leaf(ident);
      out.origin.push_back(i);
      i += 2;
      continue;
    }
    if (token.kind == TokenKind::kGroup) {
      uint32_t group = out.tokens.open_group(token.delimiter, Span(), true);
      out.origin.push_back(i);
      fixture_copy(in, in.inner(i), out);
      out.tokens.close_group(group);
      i = token.end;
      continue;
    }
    out.tokens.push_leaf(token);
    out.origin.push_back(i);
    ++i;
  }
}

}  // namespace

std::unique_ptr<ParseFixture> parse_fixture(std::string_view source) {
  auto fixture = std::make_unique<ParseFixture>();
  fixture->lexed = lex_for_test(source);
  fixture_copy(fixture->lexed.tokens, fixture->lexed.tokens.all(), *fixture);
  fixture->tokens.mark_all_as_input();
  return fixture;
}

std::string print(const TokenBuffer& tokens, TokenRange range) {
  return std::string(print_range(tokens, range).view());
}

std::string print(const TokenStream& stream, const TokenBuffer& tokens) {
  return std::string(print_stream_flat(stream, tokens).view());
}

// Going through the same lexer and printer cancels spacing differences, so expected text may be
// spaced freely.
std::string norm(std::string_view rust_text) {
  std::unique_ptr<ParseFixture> fixture = parse_fixture(rust_text);
  return print(fixture->tokens, fixture->tokens.all());
}

std::string fixture_position(const ParseFixture& fixture, Span span) {
  if (span.is_call_site()) return "site";
  if (span.is_mixed_site()) return "mixed";
  uint32_t index = span.token_index();
  if (index >= fixture.origin.size()) return "?";
  uint32_t lexed = fixture.origin[index];
  const SourceMap& map = fixture.lexed.map;
  // A group is one entry in `origin`, so its closing delimiter is reached through the span's part.
  uint32_t offset =
      span.part() == Span::Part::kClose ? map.close[lexed] : map.start[lexed];
  uint32_t line = 0;
  uint32_t column = 0;
  line_column(map.source, offset, &line, &column);
  return std::to_string(line) + ":" + std::to_string(column);
}

std::string describe_error(const ParseFixture& fixture, const Error& error) {
  if (error.messages().empty()) return "(no message)";
  return fixture_position(fixture, error.messages()[0].start) + " " +
         std::string(error.first_text());
}

}  // namespace trelmo::testing
