// The type grammar, to find a type's exact extent, and trait bounds.
#include "parser/parse_internal.h"
#include "parser/parser.h"

namespace trelmo {

namespace {

bool type_keyword_starts_type(StringView text) {
  return text == "_" || text == "fn" || text == "unsafe" || text == "extern" ||
         text == "for" || text == "impl" || text == "dyn" || text == "self" ||
         text == "Self" || text == "super" || text == "crate";
}

}  // namespace

bool Parser::can_begin_type() const {
  if (at_none_group()) return true;
  const Token* token = cur();
  if (token == nullptr) return false;
  switch (token->kind) {
    case TokenKind::kIdent:
      return !is_keyword(token->text) || type_keyword_starts_type(token->text);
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

bool Parser::can_begin_bound() const {
  if (at_none_group()) return true;
  if (is_lifetime()) return true;
  const Token* token = cur();
  if (token == nullptr) return false;
  switch (token->kind) {
    case TokenKind::kIdent:
      return !is_keyword(token->text) || token->text == "for" ||
             token->text == "Self" || token->text == "self" ||
             token->text == "super" || token->text == "crate" ||
             token->text == "use" || token->text == "const" ||
             token->text == "async";
    case TokenKind::kGroup:
      return token->delimiter == Delimiter::kParenthesis;
    case TokenKind::kPunct:
      return token->punct == '?' || token->punct == '~' || is_op("::");
    case TokenKind::kLiteral:
      return false;
  }
  return false;
}

Result<TypeInfo> Parser::type(bool allow_plus) {
  Nest nest(*this);
  if (!nest.ok()) return too_deep();
  skip_empty_none();
  TypeInfo info;
  uint32_t start = c_.pos;
  auto done = [&]() -> Result<TypeInfo> {
    info.range = TokenRange{start, c_.pos};
    return info;
  };
  if (at_end()) return expected("type");

  if (at_none_group()) {
    // A `$t:ty` fragment: taken whole, after checking that it holds exactly
    // one type. `$t::Item` continues it as a path.
    TRELMO_TRY(in_group(c_.pos, [&]() -> Status {
      TRELMO_TRY(type(true));
      return expect_end();
    }));
    if (is_op("::") && is_path_ident_at(eff() + 2)) {
      info.path.segments = 1;
      TRELMO_TRY(path_tail(PathStyle::kType, &info.path));
    }
    return done();
  }

  if (is_group(Delimiter::kParenthesis)) {
    // `()`, `(T)`, `(T,)`, `(A, B)`; `(Trait) + Send` is a trait object.
    bool tuple = false;
    bool empty = false;
    TRELMO_TRY(in_group(eff(), [&]() -> Status {
      if (at_end()) {
        empty = true;
        return {};
      }
      TRELMO_TRY(type(true));
      if (at_end()) return {};
      tuple = true;
      TRELMO_TRY(expect_op(",", "`,`"));
      return type_list();
    }));
    if (!tuple && !empty && allow_plus && is_punct('+') && !is_op("+=")) {
      advance();
      TRELMO_TRY(bounds(true, true));
    }
    return done();
  }

  if (is_group(Delimiter::kBracket)) {
    // `[T]` or `[T; N]`.
    TRELMO_TRY(in_group(eff(), [&]() -> Status {
      TRELMO_TRY(type(true));
      if (eat_op(";")) {
        TRELMO_TRY(expr(false));
      }
      return expect_end();
    }));
    return done();
  }

  if (is_punct('!')) {
    advance();
    return done();
  }
  if (is_punct('*')) {
    advance();
    if (!eat_ident("const") && !eat_ident("mut")) {
      return expected("`const` or `mut`");
    }
    TRELMO_TRY(type(false));
    return done();
  }
  if (is_punct('&')) {
    // `&&T` is two tokens, so each `&` is one reference.
    advance();
    if (is_lifetime()) eat_lifetime();
    eat_ident("mut");
    TRELMO_TRY(type(false));
    return done();
  }
  if (is_ident("_")) {
    advance();
    return done();
  }
  if (is_ident("fn") || is_ident("unsafe") || is_ident("extern")) {
    TRELMO_TRY(bare_fn());
    return done();
  }
  if (is_ident("for")) {
    TRELMO_TRY(for_binder());
    if (is_ident("fn") || is_ident("unsafe") || is_ident("extern")) {
      TRELMO_TRY(bare_fn());
      return done();
    }
    // `for<'a> Trait<'a> + Send`: a bare trait object.
    TRELMO_TRY(bound_trait());
    if (allow_plus && is_punct('+') && !is_op("+=")) {
      advance();
      TRELMO_TRY(bounds(true, true));
    }
    return done();
  }
  if (is_ident("impl") || is_ident("dyn")) {
    advance();
    TRELMO_TRY(bounds(allow_plus, false));
    return done();
  }
  if (is_punct('?')) {
    TRELMO_TRY(bounds(allow_plus, false));
    return done();
  }
  if (is_path_start(PathStyle::kType)) {
    TRELMO_TRY_ASSIGN(PathInfo path_info, path(PathStyle::kType));
    uint32_t bang = eff();
    const Token* after = at(bang + 1);
    if (is_punct('!') && !path_info.has_args && !path_info.qualified &&
        after != nullptr && after->kind == TokenKind::kGroup &&
        after->delimiter != Delimiter::kNone) {
      // A macro invocation `m!(...)`.
      c_.pos = after->end;
      return done();
    }
    if (allow_plus && is_punct('+') && !is_op("+=")) {
      // A bare trait object `Trait + Send`.
      advance();
      TRELMO_TRY(bounds(true, true));
      return done();
    }
    info.is_path = true;
    info.path = path_info;
    return done();
  }
  return expected("type");
}

Status Parser::bounds(bool allow_plus, bool allow_empty) {
  if (allow_empty && !can_begin_bound()) return {};
  TRELMO_TRY(bound());
  while (allow_plus && is_punct('+') && !is_op("+=")) {
    advance();
    if (!can_begin_bound()) break;
    TRELMO_TRY(bound());
  }
  return {};
}

Status Parser::bound() {
  Nest nest(*this);
  if (!nest.ok()) return too_deep();
  skip_empty_none();
  if (is_lifetime()) {
    eat_lifetime();
    return {};
  }
  if (is_group(Delimiter::kParenthesis)) {
    // `(Trait)`, `(?Sized)`.
    return in_group(eff(), [&]() -> Status {
      TRELMO_TRY(bound_trait());
      return expect_end();
    });
  }
  if (is_ident("use") && is_generic_lt_at(eff() + 1)) {
    // Precise capturing: `use<'a, T>`.
    advance();
    advance();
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
    return expect_op(">", "`>`");
  }
  return bound_trait();
}

Status Parser::bound_trait() {
  if (is_ident("for")) {
    TRELMO_TRY(for_binder());
  }
  // Modifiers: `?Sized`, `~const`, `const`, `async`.
  while (true) {
    if (is_punct('?')) {
      advance();
    } else if (is_punct('~') && is_ident_at(eff() + 1, "const")) {
      advance();
      advance();
    } else if (is_ident("const") || is_ident("async")) {
      advance();
    } else {
      break;
    }
  }
  if (is_ident("for")) {
    TRELMO_TRY(for_binder());
  }
  if (!is_path_start(PathStyle::kType)) return expected("trait bound");
  TRELMO_TRY(path(PathStyle::kType));
  return {};
}

Status Parser::bare_fn() {
  eat_ident("unsafe");
  if (eat_ident("extern") && is_literal()) advance();
  if (!eat_ident("fn")) return expected("`fn`");
  if (!is_group(Delimiter::kParenthesis)) return expected("`(`");
  TRELMO_TRY(in_group(eff(), [&]() { return bare_fn_params(); }));
  if (eat_op("->")) {
    TRELMO_TRY(type(false));
  }
  return {};
}

Status Parser::bare_fn_params() {
  while (!at_end()) {
    TRELMO_TRY(skip_outer_attrs());
    if (!eat_op("...")) {
      // An optional name: `fn(x: u8)`, `fn(_: u8)`.
      const Token* token = cur();
      if (token != nullptr && token->kind == TokenKind::kIdent &&
          (!is_keyword(token->text) || token->text == "_") &&
          is_punct_at(eff() + 1, ':') && !is_op_at(eff() + 1, "::")) {
        advance();
        advance();
      }
      if (!eat_op("...")) {
        TRELMO_TRY(type(true));
      }
    }
    if (at_end()) break;
    TRELMO_TRY(expect_op(",", "`,`"));
  }
  return {};
}

Result<TokenRange> parse_type(const TokenBuffer& buffer, TokenRange range,
                              Span end_span) {
  Parser parser(Cursor::over(buffer, range, end_span));
  TRELMO_TRY_ASSIGN(TypeInfo info, parser.type(true));
  TRELMO_TRY(parser.expect_end());
  return info.range;
}

Result<TokenRange> parse_type_path(const TokenBuffer& buffer, TokenRange range,
                                   Span end_span) {
  Parser parser(Cursor::over(buffer, range, end_span));
  if (parser.at_end() || parser.is_punct('<')) {
    // Qualified paths (`<T as Tr>::X`) are types, not paths.
    return expected_at(parser.cursor(), "path");
  }
  uint32_t start = parser.pos();
  TRELMO_TRY(parser.path(PathStyle::kType));
  TRELMO_TRY(parser.expect_end());
  return TokenRange{start, parser.pos()};
}

Result<TokenRange> parse_type_at(Cursor& cursor) {
  Parser parser(cursor);
  TRELMO_TRY_ASSIGN(TypeInfo info, parser.type(true));
  cursor.pos = parser.pos();
  return info.range;
}

}  // namespace trelmo
