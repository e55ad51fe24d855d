// expand_derive: the pipeline every marker-trait derive runs through.
//
// For `#[derive(Pod)] #[repr(C)] struct S { a: u32 }` it reads the crate
// path `::trelmo` and the representation `C`, asks Pod for its path
// `::trelmo::Pod`, adds no bound (S has no type parameter), lets Pod
// validate the declaration and then expand it: the padding and field
// assertions before `unsafe impl ::trelmo::Pod for S {}`. The first error
// replaces the whole output.
#ifndef TRELMO_FRONTEND_PIPELINE_H_
#define TRELMO_FRONTEND_PIPELINE_H_

#include <utility>

#include "base/result.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"
#include "traits/derivable.h"

namespace trelmo {

// Builds the trait's input from `item` and `options` and runs its
// operations; compiled once for all seven traits, which differ only in
// `ops`.
[[nodiscard]] Result<TokenStream> expand_derive(Item item,
                                                const DerivableOps& ops,
                                                DeriveOptions options);

template <typename T>
[[nodiscard]] Result<TokenStream> expand_derive(Item item,
                                                DeriveOptions options) {
  return expand_derive(std::move(item), derivable_ops<T>(), options);
}

}  // namespace trelmo

#endif  // TRELMO_FRONTEND_PIPELINE_H_
