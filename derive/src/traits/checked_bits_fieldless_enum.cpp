// The `Bits` type of an enum of unit variants under CheckedBitPattern: the
// tag integer, valid exactly when it equals one of the discriminants. An
// enum with `align(N)` is larger than its tag: its `Bits` is then a struct
// of the tag with the enum's alignment.
#include <cstddef>
#include <cstdint>

#include "base/int128.h"
#include "base/vec.h"
#include "traits/checked_bit_pattern.h"
#include "traits/checked_bits_items.h"
#include "traits/discriminant.h"
#include "traits/repr.h"

namespace trelmo {

namespace {

// The bits struct of an aligned enum, its Debug impl and the assertion that
// it has the enum's layout:
//   #[doc = " `trelmo`-generated type for internal purposes only."]
//   #[derive(::core::clone::Clone, ::core::marker::Copy,
//   <<crate>>::AnyBitPattern)]
//   #[repr(C, align(N))]
//   <<vis>> struct <<Name>>Bits { tag: <<tag type>>, }
void emit_checked_bits_aligned_tag(TokenStream& out, const DeriveInput& input,
                                   const TokenStream& bits_name,
                                   const TokenStream& tag_type) {
  const Item& item = input.item;
  const TokenBuffer& buffer = *item.tokens;
  Representation bits_repr = input.repr;
  bits_repr.kind = ReprKind();
  bits_repr.kind.tag = ReprKind::C;
  TokenStream vis;
  vis.append(buffer, item.vis);
  TokenStream any_bit_pattern =
      crate_member_path(input.crate_path, "AnyBitPattern");
  checked_bits_emit_doc(out);
  quote(out,
        "#[derive(:: core :: clone :: Clone , :: core :: marker :: Copy , $0)]",
        {&any_bit_pattern});
  checked_bits_emit_crate_attribute(out, input);
  emit_repr_attribute(out, bits_repr);
  quote(out, "$0 struct $1 { tag : $2 , }", {&vis, &bits_name, &tag_type});
  TokenStream debug_fields;
  quote(debug_fields,
        ":: core :: fmt :: DebugStruct :: field ( & mut %__debug_struct , "
        "\"tag\" , & self . tag ) ;");
  checked_bits_emit_debug_impl(out, bits_name, TokenStream(), debug_fields,
                               "finish");
  TokenStream name;
  name.append(buffer, item.name);
  checked_bits_emit_layout_assertion(out, name, bits_name);
}

}  // namespace

CheckedBitsItems generate_checked_bit_pattern_enum_without_fields(
    const DeriveInput& input) {
  const Item& item = input.item;
  const Representation& repr = input.repr;
  const Discriminants& discriminants = input.discriminants;
  const TokenBuffer& buffer = *item.tokens;
  // Spans cannot be joined on a stable compiler: the declaration's span is
  // that of its first token.
  Span decl_span = buffer.first_span(item.whole);
  const Vec<Int128>& values = discriminants.values;
  TokenStream tag;
  quote(tag, repr.has_alignment ? "%__bits . tag" : "* %__bits");

  TokenStream check;
  if (values.empty()) {
    check.ident("false");
  } else if (discriminants.max.wrapping_sub(discriminants.min) ==
             Int128::from_u64(static_cast<uint64_t>(values.size() - 1))) {
    // As many distinct values as the range holds: every value in it is a
    // discriminant (the compiler refuses duplicate discriminants).
    TokenStream low;
    emit_discriminant(low, discriminants, discriminants.min, decl_span);
    TokenStream high;
    emit_discriminant(high, discriminants, discriminants.max, decl_span);
    quote(check, "$0 >= $1 && $0 <= $2", {&tag, &low, &high});
  } else {
    TokenStream alternatives;
    for (size_t i = 0; i < values.size(); ++i) {
      if (i != 0) alternatives.punct("|");
      emit_discriminant(alternatives, discriminants, values[i], decl_span);
    }
    quote(check, ":: core :: matches ! ( $0 , $1 )", {&tag, &alternatives});
  }

  EnumDiscriminant discriminant =
      enum_tag(item, repr, discriminants, input.crate_path);
  CheckedBitsItems items;
  items.preamble = discriminant.supporting_items;
  TokenStream bits_type = discriminant.tag_type;
  if (repr.has_alignment) {
    bits_type = TokenStream();
    emit_suffixed_ident(bits_type, item.name_text, "Bits", decl_span);
    emit_checked_bits_aligned_tag(items.preamble, input, bits_type,
                                  discriminant.tag_type);
  }
  quote(items.body,
        "type Bits = $0 ; "
        "#[inline] #[allow(clippy::double_comparisons)] "
        "fn is_valid_bit_pattern ( %__bits : & < Self as $2 > :: Bits ) "
        "-> :: core :: primitive :: bool { $1 }",
        {&bits_type, &check, &input.trait_path});
  return items;
}

}  // namespace trelmo
