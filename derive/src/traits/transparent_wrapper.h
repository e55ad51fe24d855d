// The TransparentWrapper derive's answers to the Derivable contract: which
// type a `#[repr(transparent)]` struct wraps, and the assertions that its
// other fields are zero-sized and Zeroable.
#ifndef TRELMO_TRAITS_TRANSPARENT_WRAPPER_H_
#define TRELMO_TRAITS_TRANSPARENT_WRAPPER_H_

#include "base/result.h"
#include "base/vec.h"
#include "parser/syntax.h"
#include "tokens/token_buffer.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

// The type a wrapper wraps, as tokens of the item's buffer: from
// `#[transparent(Type)]` (`is_explicit`) or the struct's only field.
struct WrappedType {
  TokenRange ty;
  bool is_explicit = false;
};

// The argument tokens of one `#[transparent(...)]`, read as one type; a
// parenthesised type gives the type inside it (`(u16)` gives `u16`, while
// `[u8; 4]`, `(u16, u16)` and `()` are types as written). Never fails:
// tokens that are not exactly one type give false.
[[nodiscard]] bool get_wrapped_type_from_stream(const TokenBuffer& buffer,
                                                TokenRange tokens,
                                                TokenRange* type);

// The first `#[transparent(...)]` that names a type, else the type of the
// only field; false when neither gives one. Never fails.
[[nodiscard]] bool get_wrapped_type(const TokenBuffer& buffer,
                                    const Vec<Attribute>& attrs,
                                    const Fields& fields, WrappedType* wrapped);

struct TransparentWrapper : Derivable {
  static Result<TokenStream> trait_path(const DeriveInput& input);
  static Status validate(const DeriveInput& input);
  static TokenStream expand(const DeriveInput& input);
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_TRANSPARENT_WRAPPER_H_
