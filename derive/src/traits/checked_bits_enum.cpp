// The `Bits` type of an enum with fields under CheckedBitPattern: generated
// structs and unions that reproduce the enum's layout, each deriving the
// trait library's traits for its own piece.
//
// For `#[repr(u8)] enum E { A(u16), B }` (tag first) it declares
//   union EBits where for<'__trelmo_bits> EVariantA: CheckedBitPattern, ...
//   { __tag: u8, A: <EVariantA as CheckedBitPattern>::Bits, B: ..., }
//   struct EVariantA(u8, u16);   struct EVariantB(u8,);
// where the nested CheckedBitPattern derive of each variant struct declares
// its EVariant<<V>>Bits; the check reads `__tag` and asks the variant it names.
// The bounds (checked_bits_bound) keep a variant whose field is not
// CheckedBitPattern to the one error its own derive reports.
#include <cstddef>

#include "base/check.h"
#include "base/vec.h"
#include "traits/checked_bit_pattern.h"
#include "traits/checked_bits_items.h"
#include "traits/discriminant.h"
#include "traits/repr.h"
#include "traits/self_type.h"

namespace trelmo {

namespace {

// What all three layouts need of the declaration.
struct CheckedEnumContext {
  const DeriveInput* input = nullptr;
  const TokenBuffer* buffer = nullptr;
  // Spans cannot be joined on a stable compiler: "the whole declaration" is
  // the span of its first token.
  Span decl_span;
  TokenStream vis;
  TokenStream name;  // <<Name>>, copied
  SelfType self_type;
  TokenStream bits_name;        // <<Name>>Bits
  TokenStream any_bit_pattern;  // <<crate>>::AnyBitPattern
};

// The generated names and pieces of one variant in the tagged layouts.
struct CheckedVariantPieces {
  TokenStream member;  // <<V>>: the variant's identifier, copied
  TokenStream
      struct_name;  // <<Name>>Variant<<V>>, at the variant's first token
  TokenStream field_types;  // separated by commas, no trailing comma
  TokenStream arm;          // <<value>> => { ... }
};

CheckedEnumContext checked_enum_context(const DeriveInput& input) {
  const Item& item = input.item;
  CheckedEnumContext ctx;
  ctx.input = &input;
  ctx.buffer = item.tokens;
  ctx.decl_span = item.tokens->first_span(item.whole);
  ctx.vis.append(*item.tokens, item.vis);
  ctx.name.append(*item.tokens, item.name);
  ctx.self_type = self_type_of(item);
  emit_suffixed_ident(ctx.bits_name, item.name_text, "Bits", ctx.decl_span);
  ctx.any_bit_pattern = crate_member_path(input.crate_path, "AnyBitPattern");
  return ctx;
}

// The generated structs are items of their own: `Self` there is not the
// enum.
TokenStream checked_enum_field_types(const CheckedEnumContext& ctx,
                                     const Variant& variant) {
  TokenStream types;
  for (size_t i = 0; i < variant.fields.list.size(); ++i) {
    if (i != 0) types.punct(",");
    types.append(*ctx.buffer, variant.fields.list[i].ty);
  }
  return without_self(types, ctx.self_type);
}

// Every variant's names and its validity arm. `payload_prefix` is how the
// check reaches the union member: `__bits.payload.` or `__bits.`.
Vec<CheckedVariantPieces> checked_enum_variant_pieces(
    const CheckedEnumContext& ctx, StringView payload_prefix) {
  const Item& item = ctx.input->item;
  const Vec<Variant>& variants = item.variants;
  const Discriminants& discriminants = ctx.input->discriminants;
  const TokenBuffer& buffer = *ctx.buffer;
  Vec<CheckedVariantPieces> pieces;
  for (size_t v = 0; v < variants.size(); ++v) {
    const Variant* variant = &variants[v];
    Span variant_span = buffer.first_span(variant->whole);
    CheckedVariantPieces piece;
    piece.member.append(buffer, variant->name);
    Text struct_name = suffixed_ident(item.name_text, "Variant");
    struct_name.append(unraw(variant->name_text));
    piece.struct_name.ident(struct_name.view(), variant_span);
    piece.field_types = checked_enum_field_types(ctx, *variant);

    TokenStream literal;
    emit_discriminant(literal, discriminants, discriminants.values[v],
                      variant_span);
    TokenStream access;
    quote(access, payload_prefix);
    quote(piece.arm,
          "$0 => { let %__payload = unsafe { & $1 $2 } ; "
          "< $3 as $4 >::is_valid_bit_pattern ( %__payload ) }",
          {&literal, &access, &piece.member, &piece.struct_name,
           &ctx.input->trait_path});
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// `#[derive(::core::clone::Clone, ::core::marker::Copy, <<trait>>)]` and,
// for a written crate path, the attribute the nested derive reads it from.
void checked_enum_emit_derive(TokenStream& out, const TokenStream& trait_path,
                              const CheckedEnumContext& ctx) {
  quote(out,
        "#[derive(:: core :: clone :: Clone , :: core :: marker :: Copy , "
        "$0)]",
        {&trait_path});
  checked_bits_emit_crate_attribute(out, *ctx.input);
}

// The representation of the bits type: `C` with the enum's packing and
// alignment.
Representation checked_enum_bits_repr(Representation repr) {
  repr.kind = ReprKind();
  repr.kind.tag = ReprKind::C;
  return repr;
}

TokenStream checked_enum_arms_body(const CheckedEnumContext& ctx,
                                   StringView scrutinee,
                                   const Vec<CheckedVariantPieces>& pieces) {
  TokenStream arms;
  for (const CheckedVariantPieces& piece : pieces) arms.append(piece.arm);
  TokenStream match_on;
  quote(match_on, scrutinee);
  TokenStream body;
  quote(body,
        "type Bits = $0 ; "
        "#[inline] #[allow(clippy::double_comparisons)] "
        "fn is_valid_bit_pattern ( %__bits : & < Self as $3 > :: Bits ) "
        "-> :: core :: primitive :: bool { "
        "match $1 { $2 _ => false , } }",
        {&ctx.bits_name, &match_on, &arms, &ctx.input->trait_path});
  return body;
}

// The tagged layouts. `C` and `C` with an integer: a struct of the tag and
// a union of the variants' field lists. An integer alone (`tag_first`): a
// union of the variants, each a struct that starts with the tag.
CheckedBitsItems checked_enum_tagged(const CheckedEnumContext& ctx,
                                     bool tag_first) {
  const DeriveInput& input = *ctx.input;
  const Item& item = input.item;
  const Representation& repr = input.repr;
  Vec<CheckedVariantPieces> pieces = checked_enum_variant_pieces(
      ctx, tag_first ? "%__bits ." : "%__bits . payload .");

  CheckedBitsItems items;
  TokenStream& out = items.preamble;
  TokenStream tag_type;
  TokenStream variants_name;
  if (tag_first) {
    emit_integer_type(tag_type, repr.kind.integer);
  } else {
    EnumDiscriminant tag =
        enum_tag(item, repr, input.discriminants, input.crate_path);
    out.append(tag.supporting_items);
    tag_type.append(tag.tag_type);
    emit_suffixed_ident(variants_name, item.name_text, "Variants",
                        ctx.decl_span);
  }
  checked_bits_emit_doc(out);
  checked_enum_emit_derive(out, ctx.any_bit_pattern, ctx);
  emit_repr_attribute(out, checked_enum_bits_repr(repr));
  const TokenStream& checked = input.trait_path;
  TokenStream members;
  TokenStream bounds;
  if (tag_first) quote(members, "__tag : $0 ,", {&tag_type});
  for (const CheckedVariantPieces& piece : pieces) {
    quote(members, "$0 : < $1 as $2 >::Bits ,",
          {&piece.member, &piece.struct_name, &checked});
    TokenStream bound = checked_bits_bound(piece.struct_name, checked);
    quote(bounds, "$0 ,", {&bound});
  }
  TokenStream where_clause = checked_bits_where(bounds);
  TokenStream bits_debug;
  if (tag_first) {
    quote(out, "#[allow(non_snake_case)] $0 union $1 $3 { $2 }",
          {&ctx.vis, &ctx.bits_name, &members, &where_clause});
    quote(bits_debug,
          ":: core :: fmt :: DebugStruct :: field ( & mut %__debug_struct , "
          "\"tag\" , unsafe { & self . __tag } ) ;");
  } else {
    quote(out, "$0 struct $1 $4 { tag : $2 , payload : $3 , }",
          {&ctx.vis, &ctx.bits_name, &tag_type, &variants_name, &where_clause});
    quote(bits_debug,
          ":: core :: fmt :: DebugStruct :: field ( & mut %__debug_struct , "
          "\"tag\" , & self . tag ) ; "
          ":: core :: fmt :: DebugStruct :: field ( & mut %__debug_struct , "
          "\"payload\" , & self . payload ) ;");
  }
  checked_bits_emit_debug_impl(out, ctx.bits_name, where_clause, bits_debug,
                               tag_first ? "finish_non_exhaustive" : "finish");
  if (repr.has_alignment) {
    checked_bits_emit_layout_assertion(out, ctx.name, ctx.bits_name);
  }

  // The variants union and the variant structs are pieces no user names:
  // hidden from the docs, they need none in a `#![deny(missing_docs)]`
  // crate. (The bits type keeps its doc text.)
  if (!tag_first) {
    quote(out, "#[doc(hidden)]");
    checked_enum_emit_derive(out, ctx.any_bit_pattern, ctx);
    quote(out, "#[repr(C)] #[allow(non_snake_case)] $0 union $1 $3 { $2 }",
          {&ctx.vis, &variants_name, &members, &where_clause});
    checked_bits_emit_debug_impl(out, variants_name, where_clause,
                                 TokenStream(), "finish_non_exhaustive");
  }
  // Tag first, the comma after the tag stays even without fields: `(u8,)`.
  TokenStream tag_field;
  if (tag_first) quote(tag_field, "$0 ,", {&tag_type});
  for (const CheckedVariantPieces& piece : pieces) {
    quote(out, "#[doc(hidden)]");
    checked_enum_emit_derive(out, ctx.input->trait_path, ctx);
    quote(out, "#[repr(C)] $0 struct $1 ( $2 $3 ) ;",
          {&ctx.vis, &piece.struct_name, &tag_field, &piece.field_types});
  }
  items.body = checked_enum_arms_body(
      ctx, tag_first ? "unsafe { %__bits . __tag }" : "%__bits . tag", pieces);
  items.impl_bounds = bounds;
  return items;
}

// `transparent`: the single variant's fields are the whole layout, so a
// struct of them derives the check.
CheckedBitsItems checked_enum_transparent(const CheckedEnumContext& ctx) {
  TokenStream field_types =
      checked_enum_field_types(ctx, ctx.input->item.variants.front());

  CheckedBitsItems items;
  checked_bits_emit_doc(items.preamble);
  checked_enum_emit_derive(items.preamble, ctx.input->trait_path, ctx);
  quote(items.preamble, "#[repr(C)] $0 struct $1 ( $2 ) ;",
        {&ctx.vis, &ctx.bits_name, &field_types});
  quote(items.body,
        "type Bits = < $0 as $1 >::Bits ; "
        "#[inline] #[allow(clippy::double_comparisons)] "
        "fn is_valid_bit_pattern ( %__bits : & < Self as $1 > :: Bits ) "
        "-> :: core :: primitive :: bool { "
        "< $0 as $1 >::is_valid_bit_pattern ( %__bits ) }",
        {&ctx.bits_name, &ctx.input->trait_path});
  TokenStream bound = checked_bits_bound(ctx.bits_name, ctx.input->trait_path);
  quote(items.impl_bounds, "$0 ,", {&bound});
  return items;
}

}  // namespace

CheckedBitsItems generate_checked_bit_pattern_enum_with_fields(
    const DeriveInput& input) {
  CheckedEnumContext ctx = checked_enum_context(input);
  switch (input.repr.kind.tag) {
    case ReprKind::C:
    case ReprKind::CAndInt:
      return checked_enum_tagged(ctx, false);
    case ReprKind::Int:
      return checked_enum_tagged(ctx, true);
    case ReprKind::Transparent:
    case ReprKind::Default:
      break;
  }
  // Validation has refused the enums with fields and no repr.
  TRELMO_DCHECK(input.repr.kind.is(ReprKind::Transparent));
  return checked_enum_transparent(ctx);
}

}  // namespace trelmo
