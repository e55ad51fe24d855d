// The NoUninit derive: a value must hold no uninitialised byte, so a struct
// must have no padding and an enum with fields must have variants that each
// fill the whole enum after the tag.
#include "traits/no_uninit.h"

#include <cstddef>

#include "parser/parser.h"
#include "traits/assertions.h"
#include "traits/discriminant.h"
#include "traits/repr.h"

namespace trelmo {

namespace {

// `V {}` and `V()` count as fields: only a variant without a field list is
// a unit variant.
bool no_uninit_enum_has_fields(const Item& item) {
  for (const Variant& variant : item.variants) {
    if (variant.fields.kind != FieldsKind::kUnit) return true;
  }
  return false;
}

// A `repr(transparent)` enum with fields has no tag type to make a twin enum
// of. The error points at the `#[repr(...)]` that made it transparent.
Error no_uninit_transparent_enum_error(const Item& item) {
  constexpr StringView kMessage = "internal error: entered unreachable code";
  const TokenBuffer& buffer = *item.tokens;
  for (const Attribute& attr : item.attrs) {
    if (attr.single_ident != "repr") continue;
    Result<Cursor> args = attribute_arguments(buffer, attr);
    if (!args.ok()) continue;
    Result<Representation> repr = parse_repr_args(args.value());
    if (repr.ok() && repr.value().kind.is(ReprKind::Transparent)) {
      return Error(kMessage, buffer[attr.pound].span,
                   buffer.close_span(attr.bracket));
    }
  }
  return Error::at_call_site(kMessage);
}

// Rows 10 and 11: the padding assertion unless the representation rules
// padding out, then one field-trait assertion per field.
Result<TokenStream> no_uninit_struct_asserts(const Item& item,
                                             const Representation& repr,
                                             const TokenStream& trait_path) {
  TokenStream out;
  if (!repr.padding_free()) {
    TRELMO_TRY_ASSIGN(TokenStream padding,
                      generate_assert_no_padding(item, nullptr, "NoUninit"));
    out.append(padding);
  }
  TRELMO_TRY_ASSIGN(TokenStream fields,
                    generate_fields_are_trait(item, nullptr, trait_path));
  out.append(fields);
  return out;
}

// Row 14: one block that declares the twin enum, whose size is the tag's,
// and asserts for every variant that the tag and its fields fill the whole
// enum: so no variant has padding, all have one size, and nothing lies
// between the tag and the fields. A fieldless enum gets here only with an
// alignment, which must add no padding to the tag.
Result<TokenStream> no_uninit_enum_asserts(const Item& item,
                                           const TokenStream& trait_path) {
  TRELMO_TRY_ASSIGN(TokenStream contents, generate_enum_discriminant(item));
  // Unit variants all state the same: the first one's assertion says it for
  // every one of them.
  size_t asserted =
      no_uninit_enum_has_fields(item) ? item.variants.size() : size_t{1};
  for (size_t i = 0; i < asserted && i < item.variants.size(); ++i) {
    const Variant& variant = item.variants[i];
    TRELMO_TRY_ASSIGN(TokenStream padding,
                      generate_assert_no_padding(item, &variant, "NoUninit"));
    TRELMO_TRY_ASSIGN(TokenStream fields,
                      generate_fields_are_trait(item, &variant, trait_path));
    contents.append(padding);
    contents.append(fields);
  }
  TokenStream out;
  quote(out, "const _ : ( ) = { $0 } ;", {&contents});
  return out;
}

}  // namespace

Result<TokenStream> NoUninit::ident(const Item& /*item*/,
                                    const TokenStream& crate_path) {
  return crate_member_path(crate_path, "NoUninit");
}

Status NoUninit::check_attributes(const Item& item) {
  TRELMO_TRY_ASSIGN(Representation repr, get_repr(*item.tokens, item.attrs));
  switch (item.kind) {
    case ItemKind::kUnion:
      return Error::at_call_site(
          "NoUninit can only be derived on enums and structs");
    case ItemKind::kStruct:
      // Any packing fixes the layout well enough for the padding assertion
      // to decide.
      if (repr.kind.is(ReprKind::C) || repr.kind.is(ReprKind::Transparent) ||
          repr.has_packing) {
        return Status::success();
      }
      return Error::at_call_site(
          "NoUninit requires the struct to be #[repr(C)] or "
          "#[repr(transparent)]");
    case ItemKind::kEnum:
      if (no_uninit_enum_has_fields(item)) {
        if (!repr.kind.is(ReprKind::Default)) return Status::success();
        return Error::at_call_site(
            "NoUninit requires an explicit repr annotation because "
            "`repr(Rust)` doesn't have a specified type layout");
      }
      if (repr.kind.is(ReprKind::C) || repr.kind.is(ReprKind::Int)) {
        return Status::success();
      }
      return Error::at_call_site(
          "NoUninit requires the enum to be #[repr(C)] or #[repr(Int)]");
  }
  return Status::success();
}

Result<TokenStream> NoUninit::asserts(const Item& item,
                                      const TokenStream& crate_path) {
  const TokenBuffer& buffer = *item.tokens;
  TRELMO_TRY_ASSIGN(Representation repr, get_repr(buffer, item.attrs));
  // The padding assertion is a non-generic constant: it cannot state the
  // size of the type for every choice of its generic parameters.
  if (!repr.padding_free() && !item.generics.params.empty()) {
    TokenRange first = item.generics.params[0].whole;
    return Error(
        "NoUninit cannot be derived for non-transparent/non-packed types "
        "containing generic parameters because the padding requirements "
        "can't be verified for generic structs",
        buffer.first_span(first), buffer.last_span(first));
  }
  TokenStream trait_path = crate_member_path(crate_path, "NoUninit");
  switch (item.kind) {
    case ItemKind::kStruct:
      return no_uninit_struct_asserts(item, repr, trait_path);
    case ItemKind::kEnum:
      // A fieldless enum with an explicit tag is just its tag: every byte
      // is initialised. An alignment may pad it beyond the tag, which the
      // variants' assertions then refuse.
      if (!no_uninit_enum_has_fields(item) &&
          (!repr.has_alignment || item.variants.empty())) {
        return TokenStream();
      }
      if (repr.kind.is(ReprKind::Transparent)) {
        return no_uninit_transparent_enum_error(item);
      }
      return no_uninit_enum_asserts(item, trait_path);
    case ItemKind::kUnion:
      return Error::at_call_site("NoUninit cannot be derived for unions");
  }
  return TokenStream();
}

}  // namespace trelmo
