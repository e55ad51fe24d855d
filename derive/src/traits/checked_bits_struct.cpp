// The `Bits` type of a struct under CheckedBitPattern: a struct of the same
// representation whose fields hold their types' own `Bits`.
#include <cstddef>

#include "base/vec.h"
#include "traits/checked_bit_pattern.h"
#include "traits/checked_bits_items.h"
#include "traits/primitive_types.h"
#include "traits/repr.h"
#include "traits/self_type.h"

namespace trelmo {

namespace {

// A field of a primitive type needs no bound: the type is CheckedBitPattern
// (in a crate that shadows its name with one that is not, the errors are
// only louder), and most fields are of one, so most bounds would be work
// for the compiler and nothing else.
bool is_primitive_type(const TokenBuffer& buffer, TokenRange type) {
  if (type.end != type.begin + 1) return false;
  const Token& token = buffer[type.begin];
  if (token.kind != TokenKind::kIdent) return false;
  return find_primitive_type(token.text) != nullptr;
}

}  // namespace

CheckedBitsItems generate_checked_bit_pattern_struct(const DeriveInput& input) {
  const Item& item = input.item;
  const TokenStream& crate_path = input.crate_path;
  const TokenBuffer& buffer = *item.tokens;
  Span name_span = buffer[item.name].span;
  TokenStream bits_name;
  emit_suffixed_ident(bits_name, item.name_text, "Bits", name_span);
  SelfType self_type = self_type_of(item);

  const TokenStream& checked = input.trait_path;
  // One pass over the fields fills the lists that mention them: the bits
  // struct's fields, the bounds every item naming it carries, the Debug
  // statements and their bounds, and the chained checks.
  TokenStream bits_fields;
  TokenStream bounds;
  TokenStream debug_bounds;
  TokenStream debug_fields;
  TokenStream checks;
  TokenStream debug_trait;
  quote(debug_trait, ":: core :: fmt :: Debug");
  const Vec<Field>& fields = item.fields.list;
  for (size_t i = 0; i < fields.size(); ++i) {
    TokenStream name;
    if (item.fields.kind == FieldsKind::kNamed) {
      name.append(buffer, fields[i].name);
    } else {
      // The bits struct always has named fields, so positions get names.
      Text field_name("field");
      field_name.append_decimal(i);
      name.ident(field_name.view(), name_span);
    }
    TokenStream type;
    type.append(buffer, fields[i].ty);
    // The bits struct is an item of its own: `Self` there is not the type.
    TokenStream bits_type = without_self(type, self_type);
    quote(bits_fields, "$0 : < $1 as $2 >::Bits ,",
          {&name, &bits_type, &checked});
    if (!is_primitive_type(buffer, fields[i].ty)) {
      TokenStream bound = checked_bits_bound(bits_type, checked);
      quote(bounds, "$0 ,", {&bound});
      TokenStream field_bits;
      quote(field_bits, "< $0 as $1 >::Bits", {&bits_type, &checked});
      TokenStream debug_bound = checked_bits_bound(field_bits, debug_trait);
      quote(debug_bounds, "$0 ,", {&debug_bound});
    }
    // The block copies the field: a reference into a packed struct could be
    // unaligned.
    quote(debug_fields,
          ":: core :: fmt :: DebugStruct :: field ( & mut %__debug_struct , "
          ":: core :: stringify ! ( $0 ) , & { self . $0 } ) ;",
          {&name});
    quote(checks,
          "< $0 as $1 >::is_valid_bit_pattern ( & { %__bits . $2 } ) &&",
          {&type, &checked, &name});
  }
  TokenStream where_clause = checked_bits_where(bounds);
  // A field's `Bits` need not be Debug: the bits struct is Debug where all
  // of them are.
  debug_bounds.append(bounds);
  TokenStream debug_where = checked_bits_where(debug_bounds);

  CheckedBitsItems items;
  checked_bits_emit_doc(items.preamble);
  emit_repr_attribute(items.preamble, input.repr);
  quote(items.preamble,
        "#[derive(:: core :: clone :: Clone , :: core :: marker :: Copy)] "
        "#[allow(missing_docs)] pub struct $0 $1 { $2 }",
        {&bits_name, &where_clause, &bits_fields});
  // Every field is some type's `Bits`, which that type's CheckedBitPattern
  // requires to be AnyBitPattern (and so Zeroable): so is the struct of
  // them, wherever the bounds hold. The impls say so directly; a nested
  // derive would check each field again, in an item that repeats every
  // bound.
  TokenStream any_bit_pattern = crate_member_path(crate_path, "AnyBitPattern");
  TokenStream zeroable = crate_member_path(crate_path, "Zeroable");
  quote(items.preamble,
        "#[automatically_derived] unsafe impl $0 for $2 $3 { } "
        "#[automatically_derived] unsafe impl $1 for $2 $3 { }",
        {&any_bit_pattern, &zeroable, &bits_name, &where_clause});
  checked_bits_emit_debug_impl(items.preamble, bits_name, debug_where,
                               debug_fields, "finish");

  quote(items.body,
        "type Bits = $0 ; "
        "#[inline] #[allow(clippy::double_comparisons, unused)] "
        "fn is_valid_bit_pattern ( %__bits : & $0 ) "
        "-> :: core :: primitive :: bool { $1 true }",
        {&bits_name, &checks});
  items.impl_bounds = bounds;
  return items;
}

}  // namespace trelmo
