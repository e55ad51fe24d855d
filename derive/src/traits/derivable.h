// Derivable: the contract between the derive pipeline and each marker
// trait, and the input model the traits work from.
//
// The pipeline (frontend/pipeline.cpp) builds a DeriveInput once per call
// and drives four operations of the trait: its path, the bounds it adds,
// the validation that makes every refusal, and the expansion, which cannot
// fail: whatever it assumes, validation has checked.
#ifndef TRELMO_TRAITS_DERIVABLE_H_
#define TRELMO_TRAITS_DERIVABLE_H_

#include "base/result.h"
#include "base/string_view.h"
#include "base/text.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"
#include "traits/derive_options.h"
#include "traits/discriminant.h"
#include "traits/repr.h"

namespace trelmo {

// What a marker-trait derive works from. Every piece is read from the
// declaration once; an error in reading one is reported by the trait that
// first needs the piece, so that the order of refusals is the trait's.
struct DeriveInput {
  // The declaration; after the bounds step its generics carry the added
  // bounds.
  Item item;
  // The generics as written, before the bounds step.
  Generics generics_as_written;
  // `::trelmo`, or the path of `#[trelmo(crate = "...")]`.
  TokenStream crate_path;
  bool crate_path_written = false;
  // The trait's path, as the trait's `trait_path` gave it.
  TokenStream trait_path;
  // The merged `#[repr(...)]` hints; `repr` is meaningful when
  // `repr_status` is ok.
  Status repr_status;
  Representation repr;
  // An enum's discriminants, read as its tag holds them (empty for structs
  // and unions, and when the representation cannot be read).
  Discriminants discriminants;
  // The caller's choices about the shape of the output.
  DeriveOptions options;
};

// A trait's four operations; the pipeline calls them in this order.
struct DerivableOps {
  // `<<crate>>::<<trait>>`; TransparentWrapper's needs the wrapped type.
  Result<TokenStream> (*trait_path)(const DeriveInput&);
  // Adds the trait's bounds to `input.item.generics`.
  Status (*add_bounds)(DeriveInput&);
  // The first refusal, in the trait's order, or nothing.
  Status (*validate)(const DeriveInput&);
  // The whole output, from a validated input.
  TokenStream (*expand)(const DeriveInput&);
};

// The defaults a trait takes when it does not supply its own.
struct Derivable {
  // Every type parameter bounded by the trait.
  static Status add_bounds(DeriveInput& input);
  static Status validate(const DeriveInput& /*input*/) { return {}; }
};

template <typename T>
[[nodiscard]] constexpr DerivableOps derivable_ops() {
  return DerivableOps{&T::trait_path, &T::add_bounds, &T::validate, &T::expand};
}

// `<<crate>>::<<name>>`, the path six of the traits answer with; the `::` and
// the name carry the call-site span.
[[nodiscard]] TokenStream crate_member_path(const TokenStream& crate_path,
                                            StringView name);

// `#[automatically_derived] unsafe impl <<impl generics>> <<trait>> for
// <<name>> <<type generics>> <<where clause of `where_from`>> { <<body>> }`:
// the impl every marker trait ends with, the where clause taken from the
// bounded generics or the generics as written. The attribute, as on the
// standard derives' impls, tells coverage tools and lints that the code is
// generated.
void emit_unsafe_impl(TokenStream& out, const DeriveInput& input,
                      const TokenStream& trait_path, const Generics& where_from,
                      const TokenStream& body);

// The generic-parameter refusal of the traits whose padding assertion
// cannot be stated for a generic type: <<trait>> cannot be derived for ...,
// over the first parameter.
[[nodiscard]] Error generic_padding_error(const Item& item,
                                          StringView trait_name);

// A generated identifier: a declaration identifier's text without any `r#`
// prefix (which cannot stand inside a longer identifier), then `suffix`.
[[nodiscard]] Text suffixed_ident(StringView ident_text, StringView suffix);
// Appends that identifier at `span`.
void emit_suffixed_ident(TokenStream& out, StringView ident_text,
                         StringView suffix, Span span);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_DERIVABLE_H_
