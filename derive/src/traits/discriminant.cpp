// Enum discriminants: evaluation of discriminant expressions, the zero
// variant, the tag type of a tagged enum and its fieldless twin.
#include "traits/discriminant.h"

#include "base/check.h"
#include "parser/parser.h"
#include "traits/derivable.h"
#include "traits/repr.h"

namespace trelmo {

namespace {

// The value of a byte literal's text (`b'a'`, `b'\n'`, `b'\x7f'`); false for
// any other text. The compiler has checked the literal already, so anything
// unexpected here is simply not a byte literal we evaluate.
bool discriminant_byte_value(StringView text, uint32_t* value) {
  if (text.size() < 4 || text[0] != 'b' || text[1] != '\'' ||
      text.back() != '\'') {
    return false;
  }
  StringView body = text.substr(2, text.size() - 3);
  if (body.size() == 1 && body[0] != '\\') {
    *value = static_cast<unsigned char>(body[0]);
    return true;
  }
  char escaped = 0;
  if (body.size() == 2 && body[0] == '\\' &&
      escape_char_value(body[1], &escaped)) {
    *value = static_cast<unsigned char>(escaped);
    return true;
  }
  if (body.size() == 4 && body[0] == '\\' && body[1] == 'x') {
    int high = hex_digit_value(body[2]);
    int low = hex_digit_value(body[3]);
    if (high < 0 || low < 0) return false;
    *value = static_cast<uint32_t>(high * 16 + low);
    return true;
  }
  return false;
}

// The range without the outer attributes `#[...]` at its start: attributes
// on a discriminant expression do not change its value.
TokenRange discriminant_skip_attributes(const TokenBuffer& buffer,
                                        TokenRange range) {
  while (range.end - range.begin >= 2) {
    const Token& pound = buffer[range.begin];
    const Token& group = buffer[range.begin + 1];
    if (pound.kind != TokenKind::kPunct || pound.punct != '#' ||
        group.kind != TokenKind::kGroup ||
        group.delimiter != Delimiter::kBracket) {
      break;
    }
    range.begin = group.end;
  }
  return range;
}

// An integer or byte literal's value, at most the signed maximum: 2^127
// cannot be written even as the operand of a minus. A literal token that
// itself begins with '-' (a macro can make one) counts as one negation.
Result<Int128> discriminant_literal_value(const Token& literal, bool* negated) {
  StringView text = literal.text;
  if (!text.empty() && text[0] == '-') {
    *negated = !*negated;
    text.remove_prefix(1);
  }
  uint32_t byte = 0;
  if (discriminant_byte_value(text, &byte)) return Int128::from_u64(byte);
  if (!is_integer_literal(text))
    return Error::at_call_site(Diag::kNotAnInteger);
  TRELMO_TRY_ASSIGN(Int128 value, integer_literal_value(text, literal.span));
  if (value.is_negative())
    return Error::at(Diag::kNumberTooLarge, literal.span);
  return value;
}

}  // namespace

Result<Int128> parse_int_expr(const TokenBuffer& buffer, TokenRange expr) {
  // Minus signs are counted on the way down instead of recursing, so the
  // depth of `- - - 5` costs no stack; each level is re-parsed as its own
  // expression.
  bool negated = false;
  TokenRange range = expr;
  for (;;) {
    range = discriminant_skip_attributes(buffer, range);
    TRELMO_TRY_ASSIGN(Expr node, parse_expr(buffer, range, Span::call_site()));
    switch (node.kind) {
      case ExprKind::kLiteral: {
        TRELMO_TRY_ASSIGN(Int128 value, discriminant_literal_value(
                                            buffer[node.literal], &negated));
        return negated ? value.wrapping_neg() : value;
      }
      case ExprKind::kNeg:
        negated = !negated;
        range = node.operand;
        continue;
      case ExprKind::kInvisible:
        // An invisible group is what a macro's `$e:expr` fragment becomes.
        // It only marks where the fragment was pasted and is no
        // parenthesised expression, so it is looked through as if the
        // expression stood there bare; `(5)` is still refused.
        range = node.operand;
        continue;
      case ExprKind::kParen:
      case ExprKind::kOther:
        return Error::at_call_site(Diag::kNotAnInteger);
    }
    return Error::at_call_site(Diag::kNotAnInteger);
  }
}

VariantDiscriminantIterator::VariantDiscriminantIterator(
    const TokenBuffer& buffer, const Vec<Variant>& variants)
    : buffer_(&buffer), variants_(&variants) {}

bool VariantDiscriminantIterator::next(const Variant** variant,
                                       Result<Int128>* value) {
  if (position_ >= variants_->size()) return false;
  const Variant& current = (*variants_)[position_++];
  *variant = &current;
  if (current.has_discriminant) {
    Result<Int128> explicit_value =
        parse_int_expr(*buffer_, current.discriminant);
    if (explicit_value.ok()) last_ = explicit_value.value();
    *value = std::move(explicit_value);
    return true;
  }
  // After the signed maximum an implicit variant wraps to the minimum.
  last_ = last_.wrapping_add(Int128::from_u64(1));
  *value = last_;
  return true;
}

namespace {

bool discriminant_integer_is_unsigned(IntegerRepr integer) {
  switch (integer) {
    case IntegerRepr::U8:
    case IntegerRepr::U16:
    case IntegerRepr::U32:
    case IntegerRepr::U64:
    case IntegerRepr::U128:
    case IntegerRepr::Usize:
      return true;
    case IntegerRepr::I8:
    case IntegerRepr::I16:
    case IntegerRepr::I32:
    case IntegerRepr::I64:
    case IntegerRepr::I128:
    case IntegerRepr::Isize:
      return false;
  }
  return false;
}

bool discriminant_has_fields(const Item& item) {
  for (const Variant& variant : item.variants) {
    // `A()` and `A {}` count: only a variant without a field list is a unit.
    if (variant.fields.kind != FieldsKind::kUnit) return true;
  }
  return false;
}

// `<[::core::primitive::u8; ::core::mem::size_of::< <<size type>> >()] as
// <<crate>>::derive::EnumTagIntegerBytes>::Integer`: the integer type as large
// as the size type, which the trait library picks by byte-array length
// (`Unsigned` instead of `Integer` for a tag the compiler made unsigned).
TokenStream discriminant_sized_tag_type(const TokenStream& size_type,
                                        const TokenStream& crate_path,
                                        bool is_unsigned) {
  TokenStream integer;
  integer.ident(is_unsigned ? "Unsigned" : "Integer");
  TokenStream out;
  quote(out,
        "< [ :: core :: primitive :: u8 ; "
        ":: core :: mem :: size_of :: < $0 > ( ) ] "
        "as $1 :: derive :: EnumTagIntegerBytes > :: $2",
        {&size_type, &crate_path, &integer});
  return out;
}

// Whether a variant attribute may stand on the twin enum. The twin carries
// no derive, so a helper attribute of another derive on the user's enum
// (`#[default]`, `#[zeroable(...)]`, ...) would not resolve there; only
// attributes the language itself knows, and tool attributes, go along.
bool twin_keeps_attribute(const Attribute& attr) {
  if (attr.single_ident.empty()) return true;
  static constexpr StringView kBuiltin[] = {"doc",    "cfg",    "cfg_attr",
                                            "allow",  "warn",   "deny",
                                            "forbid", "expect", "deprecated"};
  for (StringView name : kBuiltin) {
    if (attr.single_ident == name) return true;
  }
  return false;
}

}  // namespace

Discriminants evaluate_discriminants(const Item& item,
                                     const Representation& repr) {
  Discriminants result;
  VariantDiscriminantIterator variants(*item.tokens, item.variants);
  const Variant* variant = nullptr;
  Result<Int128> value = Int128();
  bool any_negative = false;
  bool above_int = false;
  const Int128 int_max = Int128::from_u64(0x7fffffff);
  while (variants.next(&variant, &value)) {
    if (!value.ok()) {
      result.failed = true;
      result.error = std::move(value).error();
      break;
    }
    Int128 v = value.value();
    any_negative = any_negative || v.is_negative();
    above_int = above_int || int_max.signed_less(v);
    result.values.push_back(v);
  }
  if (repr.kind.is(ReprKind::Int) || repr.kind.is(ReprKind::CAndInt)) {
    result.is_unsigned = discriminant_integer_is_unsigned(repr.kind.integer);
  } else {
    // A C enum's tag is an `int` while its values fit one, otherwise the
    // first of `unsigned int`, `long`, ... that holds them all.
    result.is_unsigned = !any_negative && above_int;
  }
  result.min =
      result.is_unsigned ? Int128::unsigned_max() : Int128::signed_max();
  result.max = result.is_unsigned ? Int128() : Int128::signed_min();
  for (Int128 v : result.values) {
    if (discriminant_less(result, v, result.min)) result.min = v;
    if (discriminant_less(result, result.max, v)) result.max = v;
  }
  return result;
}

bool discriminant_less(const Discriminants& discriminants, Int128 a, Int128 b) {
  return discriminants.is_unsigned ? a.unsigned_less(b) : a.signed_less(b);
}

void emit_discriminant(TokenStream& out, const Discriminants& discriminants,
                       Int128 value, Span span) {
  out.literal(discriminants.is_unsigned ? value.to_unsigned_decimal().view()
                                        : value.to_signed_decimal().view(),
              span);
}

Result<const Variant*> zero_variant(const Item& item,
                                    const Discriminants& discriminants) {
  // The values stop at the first that fails: one after the zero variant
  // is never reported.
  for (size_t i = 0; i < discriminants.values.size(); ++i) {
    if (discriminants.values[i].is_zero()) return &item.variants[i];
  }
  if (discriminants.failed) return discriminants.error;
  return static_cast<const Variant*>(nullptr);
}

EnumDiscriminant enum_tag(const Item& item, const Representation& repr,
                          const Discriminants& discriminants,
                          const TokenStream& crate_path) {
  EnumDiscriminant result;
  if (repr.kind.is(ReprKind::Int) || repr.kind.is(ReprKind::CAndInt)) {
    emit_integer_type(result.tag_type, repr.kind.integer);
    return result;
  }
  TRELMO_DCHECK(repr.kind.is(ReprKind::C));
  const TokenBuffer& buffer = *item.tokens;
  TokenStream size_type;
  if (discriminant_has_fields(item) || repr.has_alignment) {
    // The twin enum has the same tag and no fields (nor alignment), so its
    // size is the tag's size.
    result.supporting_items = generate_enum_discriminant(item, repr);
    emit_suffixed_ident(size_type, item.name_text, "Discriminant",
                        buffer[item.name].span);
  } else {
    // A fieldless, unaligned `repr(C)` enum is exactly as large as its tag.
    size_type.append(buffer, item.name);
  }
  result.tag_type = discriminant_sized_tag_type(size_type, crate_path,
                                                discriminants.is_unsigned);
  return result;
}

TokenStream generate_enum_discriminant(const Item& item,
                                       const Representation& repr) {
  const TokenBuffer& buffer = *item.tokens;
  // The twin takes the tag's type only: the `C` of `C, u8`, packing and
  // alignment are not carried over.
  Representation twin_repr;
  if (repr.kind.is(ReprKind::Int) || repr.kind.is(ReprKind::CAndInt)) {
    twin_repr.kind.tag = ReprKind::Int;
    twin_repr.kind.integer = repr.kind.integer;
  } else {
    TRELMO_DCHECK(repr.kind.is(ReprKind::C));
    twin_repr.kind.tag = ReprKind::C;
  }

  TokenStream out;
  emit_repr_attribute(out, twin_repr);
  quote(out, "#[allow(dead_code)] enum");
  emit_suffixed_ident(out, item.name_text, "Discriminant",
                      buffer[item.name].span);
  uint32_t braces = out.open_group(Delimiter::kBrace);
  for (const Variant& variant : item.variants) {
    for (const Attribute& attr : variant.attrs) {
      if (!twin_keeps_attribute(attr)) continue;
      out.append(buffer, attr.pound);
      out.append(buffer, attr.bracket);
    }
    out.append(buffer, variant.name);
    if (variant.has_discriminant) {
      out.append(buffer, variant.eq);
      out.append(buffer, variant.discriminant);
    }
    out.punct(",");
  }
  out.close_group(braces);
  return out;
}

}  // namespace trelmo
