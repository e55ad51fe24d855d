// The TransparentWrapper derive: finding the wrapped type, the refusals, and
// the assertion item that the other fields are zero-sized and Zeroable.
#include "traits/transparent_wrapper.h"

#include "platform/flat_print.h"
#include "platform/generics_print.h"
#include "platform/parser.h"
#include "platform/text.h"
#include "traits/repr.h"

namespace trelmo {

namespace {

constexpr StringView kTransparentOnlyStructs =
    "deriving this trait is only supported for structs";
constexpr StringView kTransparentNeedsAttribute =
    "when deriving TransparentWrapper for a struct with more than one field, "
    "you need to specify the transparent field using #[transparent(T)]";
constexpr StringView kTransparentNeedsRepr =
    "TransparentWrapper requires the struct to be #[repr(transparent)]";
constexpr StringView kTransparentOneField =
    "TransparentWrapper must have one field of the wrapped type";
constexpr StringView kTransparentOneFieldTokenwise =
    "TransparentWrapper must have one field of the wrapped type. The type "
    "given in `#[transparent(Type)]` must match tokenwise with the type in the "
    "struct definition, not just be the same type. You may be able to use a "
    "type alias to work around this limitation.";

// Both the trait path and the assertions need the wrapped type; a struct is
// the only declaration that can wrap one.
Result<WrappedType> transparent_wrapped_type(const Item& item) {
  if (item.kind != ItemKind::kStruct) {
    return Error::at_call_site(kTransparentOnlyStructs);
  }
  WrappedType wrapped;
  if (!get_wrapped_type(*item.tokens, item.attrs, item.fields, &wrapped)) {
    return Error::at_call_site(kTransparentNeedsAttribute);
  }
  return wrapped;
}

}  // namespace

bool get_wrapped_type_from_stream(const TokenBuffer& buffer, TokenRange tokens,
                                  TokenRange* type) {
  // A loop, not recursion: how deep the groups nest is the user's choice.
  while (!tokens.empty() && buffer[tokens.begin].kind == TokenKind::kGroup) {
    uint32_t group = tokens.begin;
    if (buffer[group].end != tokens.end) return false;
    tokens = buffer.inner(group);
  }
  // The parser's message would only say why this is not one type, and an
  // attribute that names none is passed over without a word.
  Result<TokenRange> parsed = parse_type(buffer, tokens, Span::call_site());
  if (!parsed.ok()) return false;
  *type = parsed.value();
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

Result<TokenStream> TransparentWrapper::ident(const Item& item,
                                              const TokenStream& crate_path) {
  TRELMO_TRY_ASSIGN(WrappedType wrapped, transparent_wrapped_type(item));
  TokenStream path = crate_member_path(crate_path, "TransparentWrapper");
  path.punct("<");
  path.append(*item.tokens, wrapped.ty);
  path.punct(">");
  return path;
}

Status TransparentWrapper::check_attributes(const Item& item) {
  TRELMO_TRY_ASSIGN(Representation repr, get_repr(*item.tokens, item.attrs));
  if (!repr.kind.is(ReprKind::Transparent)) {
    return Error::at_call_site(kTransparentNeedsRepr);
  }
  return Status::success();
}

Result<TokenStream> TransparentWrapper::asserts(const Item& item,
                                                const TokenStream& crate_path) {
  const TokenBuffer& buffer = *item.tokens;
  TRELMO_TRY_ASSIGN(WrappedType wrapped, transparent_wrapped_type(item));

  // Types are compared as printed tokens: the derive cannot resolve names,
  // so `u16` and `core::primitive::u16` are different types to it.
  Text wrapped_text = print_range(buffer, wrapped.ty);
  const Field* wrapped_field = nullptr;
  Vec<const Field*> others;
  for (const Field& field : item.fields.list) {
    if (print_range(buffer, field.ty) != wrapped_text) {
      others.push_back(&field);
      continue;
    }
    if (wrapped_field != nullptr) {
      return Error::at_call_site(wrapped.is_explicit
                                     ? kTransparentOneFieldTokenwise
                                     : kTransparentOneField);
    }
    wrapped_field = &field;
  }
  if (wrapped_field == nullptr) {
    return Error::at_call_site(kTransparentOneField);
  }

  TokenStream impl_generics;
  emit_impl_generics(impl_generics, buffer, item.generics);
  TokenStream where_clause;
  emit_where_clause(where_clause, item.generics);
  TokenStream wrapped_field_type;
  wrapped_field_type.append(buffer, wrapped_field->ty);
  TokenStream other_types;
  TokenStream zeroable_checks;
  for (const Field* field : others) {
    if (!other_types.empty()) other_types.punct(",");
    TokenStream type;
    type.append(buffer, field->ty);
    other_types.append(type);
    quote(zeroable_checks, "assert_zeroable :: < $0 > ( ) ;", {&type});
  }
  TokenStream zeroable = crate_member_path(crate_path, "Zeroable");

  // A transparent struct may hold one field that is not zero-sized with
  // alignment 1, and the first one here holds a `u8`: so this compiles only
  // when every other field type is such a type. `check` compiles only when
  // each of them is Zeroable. Neither is ever used.
  TokenStream out;
  quote(out,
        "const _ : ( ) = { "
        "#[repr(transparent)] "
        "#[allow(clippy::multiple_bound_locations)] "
        "struct AssertWrappedIsWrapped $0 "
        "( ( u8 , :: core :: marker :: PhantomData < $1 > ) , $2 ) $3 ; "
        "fn assert_zeroable < Z : $4 > ( ) { } "
        "#[allow(clippy::multiple_bound_locations)] "
        "fn check $0 ( ) $3 { $5 } "
        "} ;",
        {&impl_generics, &wrapped_field_type, &other_types, &where_clause,
         &zeroable, &zeroable_checks});
  return out;
}

}  // namespace trelmo
