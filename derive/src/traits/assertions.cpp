// Field-trait and padding assertion items.
#include "traits/assertions.h"

#include "base/vec.h"
#include "parser/generics_print.h"
#include "traits/derivable.h"
#include "traits/padding_gaps.h"
#include "traits/self_type.h"

namespace trelmo {

void append_type_check(TokenStream& out, StringView function,
                       const TokenStream& type) {
  Span first = type.first_span().at_call_site();
  Span last = type.last_span().at_call_site();
  // A type that begins or ends in tokens of the core's own (`Self` written
  // out with its generics) keeps to its user's tokens: a call from the type
  // to the call site would cover every line between.
  if (last.is_call_site()) last = first;
  if (first.is_call_site()) first = last;
  out.ident(function, first).punct("::", first).punct("<", first);
  out.append(type);
  out.punct(">", last);
  out.close_group(out.open_group(Delimiter::kParenthesis, last));
  out.punct(";", last);
}

TokenStream generate_fields_are_trait(const DeriveInput& input,
                                      const Vec<Field>& fields) {
  const Item& item = input.item;
  const TokenBuffer& buffer = *item.tokens;
  SelfType self_type = self_type_of(item);
  FreeItemGenerics free = free_item_generics(item, self_type);
  TokenStream signature;
  // With generic parameters, bounds may stand both inline and in the where
  // clause, which clippy would point out in the user's crate.
  quote(signature,
        item.generics.params.empty()
            ? "#[allow(clippy::missing_const_for_fn)] #[doc(hidden)] "
              "fn check $0 ( $2 ) $1"
            : "#[allow(clippy::missing_const_for_fn, "
              "clippy::multiple_bound_locations)] #[doc(hidden)] "
              "fn check $0 ( $2 ) $1",
        {&free.impl_generics, &free.where_clause, &free.check_parameter});

  TokenStream out;
  TokenStream checks;
  // Read once, emitted per field.
  const Template item_template(
      "const _ : fn ( ) = || { $0 { "
      "fn assert_impl < T : $1 > ( ) { } $2 } } ;");
  auto emit_item = [&] {
    item_template.emit(out, {&signature, &input.trait_path, &checks});
    checks.clear();
  };
  // Each check states its own bound at its field's type, so the compiler
  // reports every failing field, and at the same span, whichever item holds
  // the check.
  for (const Field& field : fields) {
    TokenStream copied;
    copied.append(buffer, field.ty);
    TokenStream field_type = without_self(copied, self_type);
    append_type_check(checks, "assert_impl", field_type);
    if (!input.options.compact_checks) emit_item();
  }
  if (!checks.empty()) emit_item();
  return out;
}

TokenStream generate_assert_no_padding(const Item& item,
                                       const Vec<Field>& fields,
                                       StringView trait_name) {
  const TokenBuffer& buffer = *item.tokens;

  Vec<TokenStream> terms;
  if (item.kind == ItemKind::kEnum) {
    // The twin enum that the caller emits beside this item gives the size of
    // the discriminant.
    TokenStream discriminant;
    discriminant.ident(suffixed_ident(item.name_text, "Discriminant").view(),
                       buffer[item.name].span);
    terms.push_back(discriminant);
  }
  SelfType self_type = self_type_of(item);
  for (const Field& field : fields) {
    TokenStream term;
    term.append(buffer, field.ty);
    terms.push_back(without_self(term, self_type));
  }

  TokenStream size_sum;
  if (terms.empty()) size_sum.literal("0");
  for (size_t i = 0; i < terms.size(); ++i) {
    if (i != 0) size_sum.punct("+");
    quote(size_sum, ":: core :: mem :: size_of :: < $0 > ( )", {&terms[i]});
  }

  TokenStream name;
  name.append(buffer, item.name);
  TokenStream message;
  message.string_literal(diagnostic_message(Diag::kPadding, trait_name).view());
  TokenStream out;
  quote(out,
        "const _ : ( ) = { :: core :: assert ! ( "
        ":: core :: mem :: size_of :: < $0 > ( ) == ( $1 ) , $2 , "
        ") ; } ;",
        {&name, &size_sum, &message});
  return out;
}

TokenStream generate_struct_layout_asserts(const DeriveInput& input,
                                           StringView trait_name) {
  const Item& item = input.item;
  TokenStream out;
  if (!input.repr.padding_free()) {
    out = generate_assert_no_padding(item, item.fields.list, trait_name);
    out.append(generate_padding_gap_asserts(input, trait_name));
  }
  out.append(generate_fields_are_trait(input, item.fields.list));
  return out;
}

}  // namespace trelmo
