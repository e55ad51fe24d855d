// The Pod derive: the representation check, the refusal of generic,
// enum and union declarations, and the padding and field assertions.
#include "traits/pod.h"

#include "traits/assertions.h"
#include "traits/repr.h"

namespace trelmo {

namespace {

// Rows 1 and 2 of the decision: the hints must read, and give C or
// transparent (the only layouts the assertions can reason about).
Result<Representation> pod_representation(const Item& item) {
  TRELMO_TRY_ASSIGN(Representation repr, get_repr(*item.tokens, item.attrs));
  if (repr.kind.is(ReprKind::C) || repr.kind.is(ReprKind::Transparent)) {
    return repr;
  }
  return Error::at_call_site(
      "Pod requires the type to be #[repr(C)] or #[repr(transparent)]");
}

}  // namespace

Result<TokenStream> Pod::ident(const Item& /*item*/,
                               const TokenStream& crate_path) {
  return crate_member_path(crate_path, "Pod");
}

Status Pod::check_attributes(const Item& item) {
  TRELMO_TRY(pod_representation(item));
  return Status::success();
}

Result<TokenStream> Pod::asserts(const Item& item,
                                 const TokenStream& crate_path) {
  const TokenBuffer& buffer = *item.tokens;
  // The pipeline has checked the representation already; reading it again
  // keeps this step right on its own.
  TRELMO_TRY_ASSIGN(Representation repr, pod_representation(item));
  // A transparent or 1-packed layout has no padding whatever the field
  // types are; any other layout is checked by summing field sizes, which
  // cannot be written for a type whose fields depend on its parameters.
  bool padding_free = repr.padding_free();
  if (!padding_free && !item.generics.params.empty()) {
    TokenRange first = item.generics.params[0].whole;
    return Error(
        "Pod cannot be derived for non-transparent/non-packed types "
        "containing generic parameters because the padding requirements "
        "can't be verified for generic structs",
        buffer.first_span(first), buffer.last_span(first));
  }
  if (item.kind == ItemKind::kEnum) {
    return Error::at_call_site("Deriving Pod is not supported for enums");
  }
  if (item.kind == ItemKind::kUnion) {
    return Error::at_call_site("Deriving Pod is not supported for unions");
  }

  TokenStream out;
  if (!padding_free) {
    TRELMO_TRY_ASSIGN(TokenStream padding,
                      generate_assert_no_padding(item, nullptr, "Pod"));
    out.append(padding);
  }
  TRELMO_TRY_ASSIGN(TokenStream fields,
                    generate_fields_are_trait(
                        item, nullptr, crate_member_path(crate_path, "Pod")));
  out.append(fields);
  return out;
}

}  // namespace trelmo
