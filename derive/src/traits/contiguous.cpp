// The Contiguous derive: the checks, the range of the discriminants in
// wrapping 128-bit arithmetic, and the impl body with both conversions.
#include "traits/contiguous.h"

#include "base/int128.h"
#include "traits/discriminant.h"
#include "traits/repr.h"

namespace trelmo {

Result<TokenStream> Contiguous::trait_path(const DeriveInput& input) {
  return crate_member_path(input.crate_path, "Contiguous");
}

Status Contiguous::validate(const DeriveInput& input) {
  const Item& item = input.item;
  const TokenBuffer& buffer = *item.tokens;
  TRELMO_TRY(input.repr_status);
  // Only a bare integer representation: `repr(C, u8)` is refused like
  // `repr(C)`.
  if (!input.repr.kind.is(ReprKind::Int)) {
    return refuse(Diag::kContiguousRepr);
  }
  if (item.kind != ItemKind::kEnum) {
    return refuse(Diag::kOnlyEnums);
  }
  for (const Variant& variant : item.variants) {
    if (variant.fields.kind != FieldsKind::kUnit) {
      return Error(Diag::kContiguousFieldless, buffer.first_span(item.whole),
                   buffer.last_span(item.whole));
    }
  }
  // The range is taken in the tag's reading: after a `u128` variant at
  // 2^127 - 1 the next one is 2^127, not the signed minimum.
  const Discriminants& discriminants = input.discriminants;
  TRELMO_TRY(discriminants.status());
  // Values that fill [min, max] number exactly max - min + 1. Repeated values
  // are the compiler's to refuse. Without variants the wrapped difference is
  // 1 and the count less one is -1, so an empty enum fails here.
  Int128 span_less_one = discriminants.max.wrapping_sub(discriminants.min);
  Int128 count_less_one = Int128::from_u64(discriminants.values.size())
                              .wrapping_sub(Int128::from_u64(1));
  if (span_less_one != count_less_one) {
    return refuse(Diag::kContiguousGap);
  }
  return {};
}

TokenStream Contiguous::expand(const DeriveInput& input) {
  const Item& item = input.item;
  const TokenBuffer& buffer = *item.tokens;
  const Discriminants& discriminants = input.discriminants;
  // Spans cannot be joined, so "the whole declaration" is its first token.
  Span whole = buffer.first_span(item.whole);
  TokenStream int_type;
  emit_integer_type(int_type, input.repr.kind.integer);
  TokenStream min_literal;
  emit_discriminant(min_literal, discriminants, discriminants.min, whole);
  TokenStream max_literal;
  emit_discriminant(max_literal, discriminants, discriminants.max, whole);

  TokenStream out;
  // An alignment may pad the enum beyond its integer, and `from_integer`
  // needs the two to be one size; this says so before the transmute does.
  // (A generic enum cannot be named in a free constant; the transmute still
  // refuses it.)
  if (input.repr.has_alignment && item.generics.params.empty()) {
    TokenStream name;
    name.append(buffer, item.name);
    TokenStream message;
    message.string_literal(
        diagnostic_message(Diag::kPadding, "Contiguous").view());
    quote(out,
          "const _ : ( ) = { :: core :: assert ! ( "
          ":: core :: mem :: size_of :: < $0 > ( ) "
          "== :: core :: mem :: size_of :: < $1 > ( ) , $2 , ) ; } ;",
          {&name, &int_type, &message});
  }

  // Every name is written from the root or through the trait: a variant
  // called `MIN_VALUE` or `Int`, or a user's `Option`, would capture it.
  TokenStream body;
  quote(body,
        "type Int = $0 ; "
        "#[allow(clippy::missing_docs_in_private_items)] "
        "const MIN_VALUE : $0 = $1 ; "
        "#[allow(clippy::missing_docs_in_private_items)] "
        "const MAX_VALUE : $0 = $2 ; "
        "#[inline] "
        "fn from_integer ( %__value : < Self as $3 > :: Int ) "
        "-> :: core :: option :: Option < Self > { "
        "#[allow(clippy::manual_range_contains)] "
        "if < Self as $3 > :: MIN_VALUE <= %__value "
        "&& %__value <= < Self as $3 > :: MAX_VALUE { "
        ":: core :: option :: Option :: Some ( "
        "unsafe { :: core :: mem :: transmute ( %__value ) } ) "
        "} else { "
        ":: core :: option :: Option :: None "
        "} "
        "} "
        "#[inline] "
        "fn into_integer ( self ) -> < Self as $3 > :: Int { "
        "self as $0 "
        "}",
        {&int_type, &min_literal, &max_literal, &input.trait_path});
  emit_unsafe_impl(out, input, input.trait_path, item.generics, body);
  return out;
}

}  // namespace trelmo
