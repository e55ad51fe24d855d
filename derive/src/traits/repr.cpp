// Reading `#[repr(...)]` attributes into one Representation, and printing a
// Representation or an integer type back as tokens.
#include "traits/repr.h"

#include <cstddef>

namespace trelmo {

namespace {

// Keyword and printed type name of each IntegerRepr, in declaration order.
constexpr StringView kReprIntegerNames[] = {
    "u8",  "i8",  "u16",  "i16",  "u32",   "i32",
    "u64", "i64", "i128", "u128", "usize", "isize",
};

bool repr_integer_from_name(StringView name, IntegerRepr* integer) {
  for (size_t i = 0;
       i < sizeof(kReprIntegerNames) / sizeof(kReprIntegerNames[0]); ++i) {
    if (kReprIntegerNames[i] == name) {
      *integer = static_cast<IntegerRepr>(i);
      return true;
    }
  }
  return false;
}

// Invisible groups (what a macro_rules fragment arrives in) are read as
// their contents: entering one is a step to its first inner token.
void repr_enter_invisible(Cursor& cursor) {
  while (!cursor.at_end() && cursor.token().kind == TokenKind::kGroup &&
         cursor.token().delimiter == Delimiter::kNone) {
    ++cursor.pos;
  }
}

bool repr_at_group(Cursor& cursor, Delimiter delimiter) {
  repr_enter_invisible(cursor);
  return !cursor.at_end() && cursor.token().kind == TokenKind::kGroup &&
         cursor.token().delimiter == delimiter;
}

// The contents of `packed(...)` or `align(...)`: exactly one integer literal,
// read as an unsigned 32-bit value. A negative literal arrives either as a
// `-` and a literal, or (from a macro) as one literal token starting with
// '-'; neither is a valid digit string for an unsigned number.
Result<uint32_t> repr_parse_u32_group(const TokenBuffer& buffer,
                                      uint32_t group) {
  Cursor inner = Cursor::inside(buffer, group);
  repr_enter_invisible(inner);
  if (inner.at_end()) return expected_at(inner, "integer literal");
  // The literal, after a `-` if one comes first.
  Cursor literal = inner;
  const Token& first = inner.token();
  bool minus = first.kind == TokenKind::kPunct && first.punct == '-';
  if (minus) {
    ++literal.pos;
    repr_enter_invisible(literal);
  }
  const Token* token = literal.at_end() ? nullptr : &literal.token();
  if (token == nullptr || token->kind != TokenKind::kLiteral) {
    return expected_at(inner, "integer literal");
  }
  StringView text = token->text;
  bool negative = minus || (!text.empty() && text[0] == '-');
  if (!is_integer_literal(minus || !negative ? text : text.substr(1))) {
    return expected_at(inner, "integer literal");
  }
  // The value is taken before the rest is looked at, so an out-of-range
  // literal is reported even when tokens follow it.
  if (negative) return Error(Diag::kInvalidDigit, first.span, token->span);
  TRELMO_TRY_ASSIGN(uint32_t value, integer_literal_u32(text, token->span));
  ++literal.pos;
  repr_enter_invisible(literal);
  if (!literal.at_end()) {
    return error_at(literal,
                    diagnostic_message(Diag::kUnexpectedTokenExpected, "`)`"));
  }
  return value;
}

// Folds one kind hint into the kind read so far in the same attribute;
// false for a combination that cannot stand.
bool repr_combine_kind(ReprKind current, ReprKind hint, ReprKind* combined) {
  if (current.is(ReprKind::Default)) {
    *combined = hint;
    return true;
  }
  if (current.is(ReprKind::C) && hint.is(ReprKind::Int)) {
    *combined = ReprKind{ReprKind::CAndInt, hint.integer};
    return true;
  }
  if (current.is(ReprKind::Int) && hint.is(ReprKind::C)) {
    *combined = ReprKind{ReprKind::CAndInt, current.integer};
    return true;
  }
  return false;
}

}  // namespace

Result<Representation> parse_repr_args(Cursor args) {
  const TokenBuffer& buffer = *args.buffer;
  Representation repr;
  for (;;) {
    repr_enter_invisible(args);
    if (args.at_end()) break;
    const Token& name_token = args.token();
    if (name_token.kind != TokenKind::kIdent) {
      return expected_at(args, "identifier");
    }
    if (is_keyword(name_token.text)) {
      return error_at(args,
                      diagnostic_message(Diag::kExpectedIdentifierFoundKeyword,
                                         name_token.text));
    }
    StringView name = name_token.text;
    ++args.pos;

    ReprKind hint;
    IntegerRepr integer = IntegerRepr::U8;
    if (name == "C") {
      hint.tag = ReprKind::C;
    } else if (name == "transparent") {
      hint.tag = ReprKind::Transparent;
    } else if (repr_integer_from_name(name, &integer)) {
      hint = ReprKind{ReprKind::Int, integer};
    } else if (name == "packed") {
      // The last `packed` of an attribute wins.
      uint32_t packing = 1;
      if (repr_at_group(args, Delimiter::kParenthesis)) {
        TRELMO_TRY_ASSIGN(packing, repr_parse_u32_group(buffer, args.pos));
        args.skip_tree();
      }
      repr.has_packing = true;
      repr.packing = packing;
    } else if (name == "align") {
      if (!repr_at_group(args, Delimiter::kParenthesis)) {
        return expected_at(args, "parentheses");
      }
      TRELMO_TRY_ASSIGN(uint32_t alignment,
                        repr_parse_u32_group(buffer, args.pos));
      args.skip_tree();
      if (!repr.has_alignment || alignment > repr.alignment) {
        repr.alignment = alignment;
      }
      repr.has_alignment = true;
    } else {
      repr_enter_invisible(args);
      return error_at(args, Diag::kUnrecognizedRepr);
    }

    if (!hint.is(ReprKind::Default)) {
      ReprKind combined;
      if (!repr_combine_kind(repr.kind, hint, &combined)) {
        repr_enter_invisible(args);
        return error_at(args, Diag::kDuplicateRepr);
      }
      repr.kind = combined;
    }
    repr_enter_invisible(args);
    consume_punct(args, ",");
  }
  return repr;
}

Result<Representation> get_repr(const TokenBuffer& buffer,
                                const Vec<Attribute>& attrs) {
  Representation merged;
  for (const Attribute& attr : attrs) {
    if (attr.single_ident != "repr") continue;
    TRELMO_TRY_ASSIGN(Cursor args, attribute_arguments(buffer, attr));
    TRELMO_TRY_ASSIGN(Representation one, parse_repr_args(args));
    // Hints spread over attributes may add to each other but never restate
    // a kind or a packing.
    if (!one.kind.is(ReprKind::Default)) {
      if (!merged.kind.is(ReprKind::Default)) {
        return Error::at_call_site(Diag::kConflictingRepr);
      }
      merged.kind = one.kind;
    }
    if (one.has_packing) {
      if (merged.has_packing) {
        return Error::at_call_site(Diag::kConflictingRepr);
      }
      merged.has_packing = true;
      merged.packing = one.packing;
    }
    if (one.has_alignment) {
      if (!merged.has_alignment || one.alignment > merged.alignment) {
        merged.alignment = one.alignment;
      }
      merged.has_alignment = true;
    }
  }
  return merged;
}

StringView integer_type_name(IntegerRepr integer) {
  return kReprIntegerNames[static_cast<size_t>(integer)];
}

void emit_integer_type(TokenStream& out, IntegerRepr integer) {
  // From the root: a user's `type u8 = u16;` must not resize a tag.
  out.punct("::");
  out.ident("core");
  out.punct("::");
  out.ident("primitive");
  out.punct("::");
  out.ident(integer_type_name(integer));
}

void emit_repr_attribute(TokenStream& out, const Representation& repr) {
  out.punct("#");
  uint32_t bracket = out.open_group(Delimiter::kBracket);
  out.ident("repr");
  uint32_t items = out.open_group(Delimiter::kParenthesis);
  bool first = true;
  auto separate = [&]() {
    if (!first) out.punct(",");
    first = false;
  };
  switch (repr.kind.tag) {
    case ReprKind::Default:
      break;
    case ReprKind::C:
      separate();
      out.ident("C");
      break;
    case ReprKind::Transparent:
      separate();
      out.ident("transparent");
      break;
    case ReprKind::Int:
      separate();
      out.ident(integer_type_name(repr.kind.integer));
      break;
    case ReprKind::CAndInt:
      separate();
      out.ident("C");
      separate();
      out.ident(integer_type_name(repr.kind.integer));
      break;
  }
  // `packed(N)`, `align(N)`.
  auto numbered = [&](StringView name, uint32_t value) {
    separate();
    out.ident(name);
    uint32_t group = out.open_group(Delimiter::kParenthesis);
    out.unsigned_literal(value);
    out.close_group(group);
  };
  if (repr.has_packing) numbered("packed", repr.packing);
  if (repr.has_alignment) numbered("align", repr.alignment);
  out.close_group(items);
  out.close_group(bracket);
}

}  // namespace trelmo
