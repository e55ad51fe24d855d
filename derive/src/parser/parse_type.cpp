// The type grammar, to find a type's exact extent, and trait bounds.
#include "parser/parse_internal.h"
#include "parser/parser.h"

namespace trelmo {

// Finds where a type or trait bound ends by walking its tokens, and hands a type's extent back as
// a token range. type counts the nesting and type_inner chooses a branch by the first token;
// bounds, paths and function pointers call back into type for their parts. The allow_plus flag
// decides whether a `+` belongs to the type or is left for the caller. The free functions at the
// end run a Parser over a buffer range or a cursor and turn a false return into an error result.
bool Parser::can_begin_type() const {
  if (at_none_group()) return true;
  const Token* token = cur();
  if (token == nullptr) return false;
  switch (token->kind) {
    case TokenKind::kIdent:
      return !is_keyword(token->text) ||
             is_word_in(
                 token->text,
                 "_ fn unsafe extern for impl dyn self Self super crate");
    case TokenKind::kGroup:
      return token->delimiter == Delimiter::kParenthesis ||
             token->delimiter == Delimiter::kBracket ||
             token->delimiter == Delimiter::kNone;
    case TokenKind::kPunct:
      switch (token->punct) {
        case '!':
        case '*':
        case '&':
        case '?':
          return true;
        case '<':
          return is_generic_lt_at(eff());
        case ':':
          return is_op("::");
        default:
          return false;
      }
    case TokenKind::kLiteral:
      return false;
  }
  return false;
}

// bounds asks this after a `+`, and before the first bound where an empty list is allowed, so a
// false answer ends the list without an error: `T: Copy + = u8` stops before `=`.
bool Parser::can_begin_bound() const {
  if (at_none_group()) return true;
  if (is_lifetime()) return true;
  const Token* token = cur();
  if (token == nullptr) return false;
  switch (token->kind) {
    case TokenKind::kIdent:
      return !is_keyword(token->text) ||
             is_word_in(token->text,
                        "for Self self super crate use const async");
    case TokenKind::kGroup:
      return token->delimiter == Delimiter::kParenthesis;
    case TokenKind::kPunct:
      return token->punct == '?' || token->punct == '~' || is_op("::");
    case TokenKind::kLiteral:
      return false;
  }
  return false;
}

// A null `out` drops the details but parses the same. depth_ is restored on success alone.
bool Parser::type(bool allow_plus, TypeInfo* out) {
  TypeInfo ignored;
  if (!nest() || !type_inner(allow_plus, out != nullptr ? out : &ignored)) {
    return false;
  }
  --depth_;
  return true;
}

// `+=` is an operator of its own and stays unread. Empty bounds are allowed after the `+`, so
// `(Trait) +` is accepted.
bool Parser::plus_bounds(bool allow_plus) {
  if (!allow_plus || !is_punct('+') || is_op("+=")) return true;
  advance();
  return bounds(true, true);
}

bool Parser::type_inner(bool allow_plus, TypeInfo* out) {
  skip_empty_none();
  *out = TypeInfo();
  // The start is taken after empty invisible groups are skipped, so they stay outside the range.
  out->range = TokenRange{c_.pos, c_.pos};
  if (at_end()) return expected("type");
  bool ok = true;
  if (at_none_group()) {
    // A `$t:ty` fragment: taken whole, after checking that it holds exactly
    // one type. `$t::Item` continues it as a path.
    Cursor outer = enter(c_.pos);
    if (!type(true) || !expect_end()) return false;
    c_ = outer;
    // is_path stays false in this branch, so generic_arg does not take the fragment for the name
    // in `Item = u8`.
    if (is_op("::") && is_path_ident_at(eff() + 2)) {
      out->path.segments = 1;
      ok = path_tail(PathStyle::kType, &out->path);
    }
  } else if (is_group(Delimiter::kParenthesis)) {
    // `()`, `(T)`, `(T,)`, `(A, B)`; `(Trait) + Send` is a trait object.
    bool parenthesized = false;
    if (!paren_list(&Parser::list_type, &parenthesized)) return false;
    // paren_list sets the flag for one type with no comma; after `(A,)` or `(A, B)` a `+` is not
    // part of the type.
    if (parenthesized) ok = plus_bounds(allow_plus);
  } else if (is_group(Delimiter::kBracket)) {
    // `[T]` or `[T; N]`.
    Cursor outer = enter(eff());
    // The length is read just when a `;` follows, and expect_end rejects leftovers such as the
    // `u8` in `[T u8]`.
    if (!type(true) || (eat_op(";") && !expr(false)) || !expect_end()) {
      return false;
    }
    c_ = outer;
  } else if (is_punct('!') || is_ident("_")) {
    advance();
  } else if (is_punct('*')) {
    advance();
    if (!eat_ident("const") && !eat_ident("mut")) {
      return expected("`const` or `mut`");
    }
    // A pointee takes no `+`: `*const A + B` ends after `A`. References follow the same rule.
    ok = type(false);
  } else if (is_punct('&')) {
    // `&&T` is two tokens, so each `&` is one reference.
    advance();
    if (is_lifetime()) eat_lifetime();
    eat_ident("mut");
    ok = type(false);
  } else if (is_ident_in("fn unsafe extern")) {
    ok = bare_fn();
  } else if (is_ident("for")) {
    if (!for_binder()) return false;
    if (is_ident_in("fn unsafe extern")) {
      ok = bare_fn();
    } else {
      // `for<'a> Trait<'a> + Send`: a bare trait object.
      ok = bound_trait() && plus_bounds(allow_plus);
    }
  } else if (is_ident_in("impl dyn") || is_punct('?')) {
    // `?` is left in place because bound_trait reads it as a modifier. At least one bound must
    // follow.
    if (!is_punct('?')) advance();
    ok = bounds(allow_plus, false);
  } else if (is_path_start(PathStyle::kType)) {
    PathInfo path_info;
    if (!path(PathStyle::kType, &path_info)) return false;
    if (!path_info.has_args && !path_info.qualified && eat_macro_bang()) {
      // A macro invocation `m!(...)`.
    } else if (allow_plus && is_punct('+') && !is_op("+=")) {
      // A bare trait object `Trait + Send`.
      ok = plus_bounds(true);
    } else {
      // Recorded for plain paths, so that generic_arg can tell `Item = u8` and `Item: Copy` from a
      // type argument.
      out->is_path = true;
      out->path = path_info;
    }
  } else {
    return expected("type");
  }
  // For `Vec<u8>` starting at 5 the tokens are `Vec`, `<`, `u8` and `>`, giving the range 5 to 9,
  // end excluded.
  out->range.end = c_.pos;
  return ok;
}

bool Parser::bounds(bool allow_plus, bool allow_empty) {
  if (allow_empty && !can_begin_bound()) return true;
  if (!bound()) return false;
  while (allow_plus && is_punct('+') && !is_op("+=")) {
    advance();
    if (!can_begin_bound()) break;
    if (!bound()) return false;
  }
  return true;
}

bool Parser::bound() {
  if (!nest()) return false;
  skip_empty_none();
  if (is_lifetime()) {
    eat_lifetime();
  } else if (is_group(Delimiter::kParenthesis)) {
    // `(Trait)`, `(?Sized)`.
    Cursor outer = enter(eff());
    if (!bound_trait() || !expect_end()) return false;
    c_ = outer;
  } else if (is_ident("use") && is_generic_lt_at(eff() + 1)) {
    // Precise capturing: `use<'a, T>`.
    advance();
    advance();
    // Testing for `>` first lets `use<>` and a trailing comma through.
    while (!is_punct('>')) {
      if (is_lifetime()) {
        eat_lifetime();
      } else if (is_ident()) {
        advance();
      } else {
        return expected("lifetime or identifier");
      }
      if (!eat_op(",")) break;
    }
    if (!expect_op(">", "`>`")) return false;
  } else if (!bound_trait()) {
    return false;
  }
  --depth_;
  return true;
}

bool Parser::bound_trait() {
  if (is_ident("for") && !for_binder()) return false;
  // Modifiers: `?Sized`, `~const`, `const`, `async`.
  while (true) {
    if (is_punct('?')) {
      advance();
    } else if (is_punct('~') && is_ident_at(eff() + 1, "const")) {
      advance();
      advance();
    } else if (is_ident_in("const async")) {
      advance();
    } else {
      break;
    }
  }
  // The binder may stand before or after the modifiers, as in `for<'a> ?Tr` or `?for<'a> Tr`.
  if (is_ident("for") && !for_binder()) return false;
  if (!is_path_start(PathStyle::kType)) return expected("trait bound");
  return path(PathStyle::kType);
}

bool Parser::bare_fn() {
  eat_ident("unsafe");
  if (eat_ident("extern") && is_literal()) advance();
  if (!eat_ident("fn")) return expected("`fn`");
  if (!is_group(Delimiter::kParenthesis)) return expected("`(`");
  Cursor outer = enter(eff());
  if (!comma_list(&Parser::bare_fn_param)) return false;
  c_ = outer;
  return !eat_op("->") || type(false);
}

bool Parser::bare_fn_param() {
  if (!skip_outer_attrs()) return false;
  if (eat_op("...")) return true;
  // An optional name: `fn(x: u8)`, `fn(_: u8)`.
  const Token* token = cur();
  // The `::` test keeps the path in `fn(io::Error)` from being read as a parameter named `io`.
  if (token != nullptr && token->kind == TokenKind::kIdent &&
      (!is_keyword(token->text) || token->text == "_") &&
      is_punct_at(eff() + 1, ':') && !is_op_at(eff() + 1, "::")) {
    advance();
    advance();
  }
  return eat_op("...") || type(true);
}

Result<TokenRange> parse_type(const TokenBuffer& buffer, TokenRange range,
                              Span end_span) {
  Parser parser(Cursor::over(buffer, range, end_span));
  TypeInfo info;
  if (!parser.type(true, &info) || !parser.expect_end()) {
    return parser.error();
  }
  return info.range;
}

Result<TokenRange> parse_type_path(const TokenBuffer& buffer, TokenRange range,
                                   Span end_span) {
  Parser parser(Cursor::over(buffer, range, end_span));
  if (parser.at_end() || parser.is_punct('<')) {
    // Qualified paths (`<T as Tr>::X`) are types, not paths.
    return expected_at(parser.cursor(), "path");
  }
  // Taken before path skips empty invisible groups, so this range includes them, unlike the one
  // from type.
  uint32_t start = parser.pos();
  if (!parser.path(PathStyle::kType) || !parser.expect_end()) {
    return parser.error();
  }
  return TokenRange{start, parser.pos()};
}

Result<TokenRange> parse_type_at(Cursor& cursor) {
  Parser parser(cursor);
  TypeInfo info;
  if (!parser.type(true, &info)) return parser.error();
  // The position is written back on success alone, and tokens after the type are left for the
  // caller.
  cursor.pos = parser.pos();
  return info.range;
}

}  // namespace trelmo
