// The Contiguous derive: the checks, the range of the discriminants in
// wrapping 128-bit arithmetic, and the impl body with both conversions.
#include "traits/contiguous.h"

#include <utility>

#include "platform/int128.h"
#include "traits/discriminant.h"
#include "traits/repr.h"

namespace trelmo {

Result<TokenStream> Contiguous::ident(const Item& /*item*/,
                                      const TokenStream& crate_path) {
  return crate_member_path(crate_path, "Contiguous");
}

Result<TraitItems> Contiguous::trait_impl(const Item& item,
                                          const TokenStream& /*crate_path*/) {
  const TokenBuffer& buffer = *item.tokens;
  TRELMO_TRY_ASSIGN(Representation repr, get_repr(buffer, item.attrs));
  // Only a bare integer representation: `repr(C, u8)` is refused like
  // `repr(C)`.
  if (!repr.kind.is(ReprKind::Int)) {
    return Error::at_call_site(
        "Contiguous requires the enum to be #[repr(Int)]");
  }
  if (item.kind != ItemKind::kEnum) {
    return Error::at_call_site(
        "deriving this trait is only supported for enums");
  }
  for (const Variant& variant : item.variants) {
    if (variant.fields.kind != FieldsKind::kUnit) {
      return Error("Only fieldless enums are supported",
                   buffer.first_span(item.whole), buffer.last_span(item.whole));
    }
  }

  Int128 min = Int128::signed_max();
  Int128 max = Int128::signed_min();
  Int128 count;
  VariantDiscriminantIterator discriminants(buffer, item.variants);
  const Variant* variant = nullptr;
  Result<Int128> value = Int128();
  while (discriminants.next(&variant, &value)) {
    if (!value.ok()) return std::move(value).error();
    if (value.value().signed_less(min)) min = value.value();
    if (max.signed_less(value.value())) max = value.value();
    count = count.wrapping_add(Int128::from_u64(1));
  }
  // Values that fill [min, max] number exactly max - min + 1. Repeated values
  // are the compiler's to refuse. Without variants the wrapped difference is
  // 1 and the count less one is -1, so an empty enum fails here.
  Int128 one = Int128::from_u64(1);
  if (max.wrapping_sub(min) != count.wrapping_sub(one)) {
    return Error::at_call_site(
        "Contiguous requires the enum discriminants to be contiguous");
  }

  // Spans cannot be joined, so "the whole declaration" is its first token.
  Span whole = buffer.first_span(item.whole);
  TokenStream int_type;
  emit_integer_type(int_type, repr.kind.integer);
  TokenStream min_literal;
  min_literal.int_literal(min, whole);
  TokenStream max_literal;
  max_literal.int_literal(max, whole);

  TraitItems items;
  quote(items.body,
        "type Int = $0 ; "
        "#[allow(clippy::missing_docs_in_private_items)] "
        "const MIN_VALUE : $0 = $1 ; "
        "#[allow(clippy::missing_docs_in_private_items)] "
        "const MAX_VALUE : $0 = $2 ; "
        "#[inline] "
        "fn from_integer ( value : Self :: Int ) -> Option < Self > { "
        "#[allow(clippy::manual_range_contains)] "
        "if Self :: MIN_VALUE <= value && value <= Self :: MAX_VALUE { "
        "Some ( unsafe { :: core :: mem :: transmute ( value ) } ) "
        "} else { "
        "None "
        "} "
        "} "
        "#[inline] "
        "fn into_integer ( self ) -> Self :: Int { "
        "self as $0 "
        "}",
        {&int_type, &min_literal, &max_literal});
  return items;
}

}  // namespace trelmo
