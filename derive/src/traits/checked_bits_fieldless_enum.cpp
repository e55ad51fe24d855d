// The `Bits` type of an enum of unit variants under CheckedBitPattern: the
// tag integer, valid exactly when it equals one of the discriminants.
#include <cstddef>
#include <cstdint>

#include "platform/int128.h"
#include "platform/vec.h"
#include "traits/checked_bit_pattern.h"
#include "traits/discriminant.h"

namespace trelmo {

Result<TraitItems> generate_checked_bit_pattern_enum_without_fields(
    const Item& item, const TokenStream& crate_path) {
  const TokenBuffer& buffer = *item.tokens;
  // Spans cannot be joined on a stable compiler: the declaration's span is
  // that of its first token.
  Span decl_span = buffer.first_span(item.whole);

  Vec<Int128> values;
  Int128 minimum = Int128::signed_max();
  Int128 maximum = Int128::signed_min();
  VariantDiscriminantIterator discriminants(buffer, item.variants);
  const Variant* variant = nullptr;
  Result<Int128> value = Int128();
  while (discriminants.next(&variant, &value)) {
    if (!value.ok()) return value.error();
    Int128 v = value.value();
    if (v.signed_less(minimum)) minimum = v;
    if (maximum.signed_less(v)) maximum = v;
    values.push_back(v);
  }

  TokenStream check;
  if (values.empty()) {
    check.ident("false");
  } else if (maximum.wrapping_sub(minimum) ==
             Int128::from_u64(static_cast<uint64_t>(values.size() - 1))) {
    // As many distinct values as the range holds: every value in it is a
    // discriminant (the compiler refuses duplicate discriminants).
    TokenStream low;
    low.int_literal(minimum, decl_span);
    TokenStream high;
    high.int_literal(maximum, decl_span);
    quote(check, "* bits >= $0 && * bits <= $1", {&low, &high});
  } else {
    TokenStream alternatives;
    for (size_t i = 0; i < values.size(); ++i) {
      if (i != 0) alternatives.punct("|");
      alternatives.int_literal(values[i], decl_span);
    }
    quote(check, "matches ! ( * bits , $0 )", {&alternatives});
  }

  TRELMO_TRY_ASSIGN(EnumDiscriminant tag,
                    get_enum_discriminant(item, crate_path));
  TraitItems items;
  items.preamble = tag.supporting_items;
  quote(items.body,
        "type Bits = $0 ; "
        "#[inline] #[allow(clippy::double_comparisons)] "
        "fn is_valid_bit_pattern ( bits : & Self :: Bits ) -> bool { $1 }",
        {&tag.tag_type, &check});
  return items;
}

}  // namespace trelmo
