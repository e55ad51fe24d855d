// The crate path of emitted code: `::trelmo`, or `#[trelmo(crate = "...")]`.
#include "frontend/crate_path.h"

#include "parser/parser.h"

namespace trelmo {

namespace {

// Decides which path emitted code puts before the trait library's names. trelmo_crate_name starts
// from the default path and walks the item's attributes, handing each `crate` value to
// parse_crate_value, which unwraps it, requires an unsuffixed string literal and parses the
// string's own tokens as a path. The first failure ends the walk and is returned instead of a
// path.
TokenStream default_crate_path() {
  TokenStream path;
  path.punct("::");
  path.ident("trelmo");
  return path;
}

// The argument of `crate = ...`, with invisible groups around it removed.
TokenRange strip_invisible_groups(const TokenBuffer& buffer, TokenRange range) {
  // A token whose `end` equals the range's end spans the whole range, so only a group that is the
  // entire value is opened. The loop repeats because such groups can nest.
  while (!range.empty() && buffer[range.begin].end == range.end &&
         buffer[range.begin].kind == TokenKind::kGroup &&
         buffer[range.begin].delimiter == Delimiter::kNone) {
    range = buffer.inner(range.begin);
  }
  return range;
}

// Reads the string of `crate = "..."` into the crate path.
Result<TokenStream> parse_crate_value(const TokenBuffer& buffer,
                                      TokenRange value) {
  value = strip_invisible_groups(buffer, value);
  bool is_string = !value.empty() && buffer[value.begin].end == value.end &&
                   buffer[value.begin].kind == TokenKind::kLiteral &&
                   is_string_literal(buffer[value.begin].text);
  if (!is_string) {
    return Error::at_call_site(Diag::kCratePathNotAString);
  }
  const Token& literal = buffer[value.begin];
  TRELMO_TRY_ASSIGN(StringLiteral string,
                    parse_string_literal(literal.text, literal.span));
  if (!string.suffix.empty()) {
    return Error::at_call_site(
        diagnostic_message(Diag::kCratePathSuffix, string.suffix));
  }
  // Built ahead of the checks because both failures below return it: a string that did not lex,
  // and tokens that form no path. The parser's own error is dropped in favour of this one.
  Error not_a_path = Error::at_call_site(
      diagnostic_message(Diag::kCratePathNotAPath, string.value.view()));
  const LexedString* lexed = buffer.lexed_string(value.begin);
  if (lexed == nullptr || !lexed->lexed) return not_a_path;
  Result<TokenRange> path =
      parse_type_path(buffer, lexed->tokens, literal.span);
  if (!path.ok()) return not_a_path;
  // The string's tokens are no input tokens: appending copies their text.
  TokenStream crate_path;
  crate_path.append(buffer, path.value());
  return crate_path;
}

}  // namespace

Result<CratePath> trelmo_crate_name(const Item& item) {
  const TokenBuffer& buffer = *item.tokens;
  CratePath crate;
  crate.path = default_crate_path();
  for (const Attribute& attr : item.attrs) {
    if (attr.single_ident != "trelmo") continue;
    TRELMO_TRY_ASSIGN(Cursor args, attribute_arguments(buffer, attr));
    while (!args.at_end()) {
      TRELMO_TRY_ASSIGN(TokenRange key, parse_meta_path_at(args));
      // For any other key no value is read, so a comma or the end of the arguments must follow it.
      if (is_single_ident(buffer, key, "crate")) {
        if (!consume_punct(args, "=")) return expected_at(args, "`=`");
        TRELMO_TRY_ASSIGN(TokenRange value, parse_expr_at(args));
        // A later `crate` replaces an earlier one, yet each is parsed in turn, so a bad earlier
        // value still fails the derive.
        TRELMO_TRY_ASSIGN(crate.path, parse_crate_value(buffer, value));
        crate.written = true;
      }
      // Leaving here makes the comma optional after the last argument; after a trailing comma the
      // loop condition ends the walk instead.
      if (args.at_end()) break;
      if (!consume_punct(args, ",")) return expected_at(args, "`,`");
    }
  }
  return crate;
}

}  // namespace trelmo
