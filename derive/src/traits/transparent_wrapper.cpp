// The TransparentWrapper derive: finding the wrapped type, the refusals, and
// the assertion item that the other fields are zero-sized and Zeroable.
#include "traits/transparent_wrapper.h"

#include "base/check.h"
#include "base/text.h"
#include "parser/generics_print.h"
#include "parser/parser.h"
#include "tokens/flat_print.h"
#include "traits/assertions.h"
#include "traits/repr.h"
#include "traits/self_type.h"

namespace trelmo {

namespace {

// Both the trait path and the assertions need the wrapped type; a struct is
// the only declaration that can wrap one.
Status transparent_wrapped_type(const Item& item, WrappedType* wrapped) {
  if (item.kind != ItemKind::kStruct) {
    return refuse(Diag::kOnlyStructs);
  }
  if (!get_wrapped_type(*item.tokens, item.attrs, item.fields, wrapped)) {
    return refuse(Diag::kTransparentNeedsAttribute);
  }
  return {};
}

// The wrapped field and the others: types are compared as printed tokens,
// since the derive cannot resolve names (`u16` and `core::primitive::u16`
// are different types to it). Exactly one field must match.
struct TransparentFields {
  const Field* wrapped = nullptr;
  Vec<const Field*> others;
};

// Both the validation and the expansion read them; the wrapped type is
// the one the trait path found.
Status transparent_fields(const Item& item, TransparentFields* fields) {
  WrappedType wrapped;
  Status found = transparent_wrapped_type(item, &wrapped);
  TRELMO_DCHECK(found.ok());
  static_cast<void>(found);
  const TokenBuffer& buffer = *item.tokens;
  Text wrapped_text = print_range(buffer, wrapped.ty);
  for (const Field& field : item.fields.list) {
    if (print_range(buffer, field.ty) != wrapped_text) {
      fields->others.push_back(&field);
      continue;
    }
    if (fields->wrapped != nullptr) {
      return Error::at_call_site(wrapped.is_explicit
                                     ? Diag::kTransparentOneFieldTokenwise
                                     : Diag::kTransparentOneField);
    }
    fields->wrapped = &field;
  }
  if (fields->wrapped == nullptr) {
    return refuse(Diag::kTransparentOneField);
  }
  return {};
}

// A field's type as the assertions name it: outside the type's impls,
// `Self` is written out.
void transparent_field_type(TokenStream& out, const TokenBuffer& buffer,
                            const SelfType& self_type, const Field& field) {
  TokenStream written;
  written.append(buffer, field.ty);
  out.append(without_self(written, self_type));
}

// Whether `range` is one group in parentheses or invisible delimiters (what
// a macro's `$t:ty` fragment arrives in): the groups that may wrap a type
// without making a type of their own.
bool transparent_is_wrapping_group(const TokenBuffer& buffer,
                                   TokenRange range) {
  return !range.empty() && buffer[range.begin].end == range.end &&
         buffer[range.begin].kind == TokenKind::kGroup &&
         (buffer[range.begin].delimiter == Delimiter::kParenthesis ||
          buffer[range.begin].delimiter == Delimiter::kNone);
}

}  // namespace

bool get_wrapped_type_from_stream(const TokenBuffer& buffer, TokenRange tokens,
                                  TokenRange* type) {
  // `((T))` is `(T)`: a loop peels such layers without parsing them, since
  // how deep they nest is the user's choice.
  while (transparent_is_wrapping_group(buffer, tokens) &&
         transparent_is_wrapping_group(buffer, buffer.inner(tokens.begin))) {
    tokens = buffer.inner(tokens.begin);
  }
  // The parser's message would only say why this is not one type, and an
  // attribute that names none is passed over without a word.
  Result<TokenRange> parsed = parse_type(buffer, tokens, Span::call_site());
  if (!parsed.ok()) return false;
  *type = parsed.value();
  // A parenthesised type is the type inside it: `(u16)` names `u16`, while
  // `(u16, u8)`, `()` and `[u8; 4]` are types of their own.
  if (transparent_is_wrapping_group(buffer, *type)) {
    Result<TokenRange> inner =
        parse_type(buffer, buffer.inner(type->begin), Span::call_site());
    if (inner.ok()) *type = inner.value();
  }
  return true;
}

bool get_wrapped_type(const TokenBuffer& buffer, const Vec<Attribute>& attrs,
                      const Fields& fields, WrappedType* wrapped) {
  for (const Attribute& attr : attrs) {
    if (attr.style != AttrStyle::kList || attr.single_ident != "transparent") {
      continue;
    }
    TokenRange type;
    if (get_wrapped_type_from_stream(buffer, buffer.inner(attr.args_group),
                                     &type)) {
      *wrapped = WrappedType{type, true};
      return true;
    }
  }
  if (fields.list.size() != 1) return false;
  *wrapped = WrappedType{fields.list[0].ty, false};
  return true;
}

Result<TokenStream> TransparentWrapper::trait_path(const DeriveInput& input) {
  const Item& item = input.item;
  WrappedType wrapped;
  TRELMO_TRY(transparent_wrapped_type(item, &wrapped));
  TokenStream path = crate_member_path(input.crate_path, "TransparentWrapper");
  path.punct("<");
  path.append(*item.tokens, wrapped.ty);
  path.punct(">");
  return path;
}

Status TransparentWrapper::validate(const DeriveInput& input) {
  TRELMO_TRY(input.repr_status);
  if (!input.repr.kind.is(ReprKind::Transparent)) {
    return refuse(Diag::kTransparentNeedsRepr);
  }
  TransparentFields fields;
  return transparent_fields(input.item, &fields);
}

TokenStream TransparentWrapper::expand(const DeriveInput& input) {
  const Item& item = input.item;
  const TokenBuffer& buffer = *item.tokens;
  // Validation has found exactly one wrapped field.
  TransparentFields fields;
  Status found = transparent_fields(item, &fields);
  TRELMO_DCHECK(found.ok());
  static_cast<void>(found);
  SelfType self_type = self_type_of(item);
  FreeItemGenerics free = free_item_generics(item, self_type);
  TokenStream wrapped_field_type;
  transparent_field_type(wrapped_field_type, buffer, self_type,
                         *fields.wrapped);
  TokenStream other_types;
  TokenStream zeroable_checks;
  for (const Field* field : fields.others) {
    if (!other_types.empty()) other_types.punct(",");
    TokenStream type;
    transparent_field_type(type, buffer, self_type, *field);
    other_types.append(type);
    append_type_check(zeroable_checks, "assert_zeroable", type);
  }
  TokenStream zeroable = crate_member_path(input.crate_path, "Zeroable");
  // A transparent struct may hold one field that is not zero-sized with
  // alignment 1, and the first one here holds a `u8`: so this compiles only
  // when every other field type is such a type. `check` compiles only when
  // each of them is Zeroable. Neither is ever used.
  TokenStream out;
  quote(
      out,
      "const _ : ( ) = { "
      "#[repr(transparent)] "
      "#[allow(clippy::multiple_bound_locations)] "
      "struct AssertWrappedIsWrapped $0 "
      "( ( :: core :: primitive :: u8 , "
      ":: core :: marker :: PhantomData < $1 > ) , $2 ) $3 ; "
      "fn assert_zeroable < Z : $4 > ( ) { } "
      "#[allow(clippy::multiple_bound_locations)] "
      "fn check $0 ( $6 ) $3 { $5 } "
      "} ;",
      {&free.impl_generics, &wrapped_field_type, &other_types,
       &free.where_clause, &zeroable, &zeroable_checks, &free.check_parameter});
  // The impl keeps the where clause as written: a wrapper of `T` wraps it
  // whatever `T` is.
  emit_unsafe_impl(out, input, input.trait_path, input.generics_as_written,
                   TokenStream());
  return out;
}

}  // namespace trelmo
