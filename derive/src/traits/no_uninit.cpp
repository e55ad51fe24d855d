// The NoUninit derive: a value must hold no uninitialised byte, so a struct
// must have no padding and an enum with fields must have variants that each
// fill the whole enum after the tag.
#include "traits/no_uninit.h"

#include <cstddef>

#include "parser/parser.h"
#include "traits/assertions.h"
#include "traits/discriminant.h"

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

// A fieldless enum is just its tag, every byte of it initialised, unless an
// alignment pads it beyond the tag; an enum without variants has no value.
bool no_uninit_enum_needs_assertions(const DeriveInput& input) {
  return no_uninit_enum_has_fields(input.item) ||
         (input.repr.has_alignment && !input.item.variants.empty());
}

// A `repr(transparent)` enum with fields has no tag type to make a twin enum
// of. The error points at the `#[repr(...)]` that made it transparent.
Error no_uninit_transparent_enum_error(const Item& item) {
  const TokenBuffer& buffer = *item.tokens;
  for (const Attribute& attr : item.attrs) {
    if (attr.single_ident != "repr") continue;
    Result<Cursor> args = attribute_arguments(buffer, attr);
    if (!args.ok()) continue;
    Result<Representation> repr = parse_repr_args(args.value());
    if (repr.ok() && repr.value().kind.is(ReprKind::Transparent)) {
      return Error(Diag::kUnreachable, buffer[attr.pound].span,
                   buffer.close_span(attr.bracket));
    }
  }
  return Error::at_call_site(Diag::kUnreachable);
}

// One block that declares the twin enum, whose size is the tag's, and
// asserts for every variant that the tag and its fields fill the whole
// enum: so no variant has padding, all have one size, and nothing lies
// between the tag and the fields. Unit variants all state the same, so a
// fieldless (aligned) enum needs its first one's only.
TokenStream no_uninit_enum_asserts(const DeriveInput& input) {
  const Item& item = input.item;
  TokenStream contents = generate_enum_discriminant(item, input.repr);
  size_t asserted =
      no_uninit_enum_has_fields(item) ? item.variants.size() : size_t{1};
  for (size_t i = 0; i < asserted; ++i) {
    const Vec<Field>& fields = item.variants[i].fields.list;
    contents.append(generate_assert_no_padding(item, fields, "NoUninit"));
    contents.append(generate_fields_are_trait(input, fields));
  }
  TokenStream out;
  quote(out, "const _ : ( ) = { $0 } ;", {&contents});
  return out;
}

}  // namespace

Result<TokenStream> NoUninit::trait_path(const DeriveInput& input) {
  return crate_member_path(input.crate_path, "NoUninit");
}

Status NoUninit::validate(const DeriveInput& input) {
  const Item& item = input.item;
  TRELMO_TRY(input.repr_status);
  const Representation& repr = input.repr;
  switch (item.kind) {
    case ItemKind::kUnion:
      return refuse(Diag::kNoUninitUnion);
    case ItemKind::kStruct:
      // Any packing fixes the layout well enough for the padding assertion
      // to decide.
      if (!repr.kind.is(ReprKind::C) && !repr.kind.is(ReprKind::Transparent) &&
          !repr.has_packing) {
        return refuse(Diag::kNoUninitStructRepr);
      }
      break;
    case ItemKind::kEnum:
      if (no_uninit_enum_has_fields(item)) {
        if (repr.kind.is(ReprKind::Default)) {
          return refuse(Diag::kNoUninitEnumWithFieldsRepr);
        }
      } else if (!repr.kind.is(ReprKind::C) && !repr.kind.is(ReprKind::Int)) {
        return refuse(Diag::kNoUninitFieldlessEnumRepr);
      }
      break;
  }
  // The padding assertion is a non-generic constant: it cannot state the
  // size of the type for every choice of its generic parameters.
  if (!repr.padding_free() && !item.generics.params.empty()) {
    return generic_padding_error(item, "NoUninit");
  }
  if (item.kind == ItemKind::kEnum && no_uninit_enum_has_fields(item) &&
      repr.kind.is(ReprKind::Transparent)) {
    return no_uninit_transparent_enum_error(item);
  }
  return {};
}

TokenStream NoUninit::expand(const DeriveInput& input) {
  const Item& item = input.item;
  TokenStream out;
  if (item.kind == ItemKind::kEnum) {
    if (no_uninit_enum_needs_assertions(input)) {
      out = no_uninit_enum_asserts(input);
    }
  } else {
    out = generate_struct_layout_asserts(input, "NoUninit");
  }
  emit_unsafe_impl(out, input, input.trait_path, item.generics, TokenStream());
  return out;
}

}  // namespace trelmo
