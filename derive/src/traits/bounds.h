// Trait bounds the pipeline adds: the default (every type parameter bounded
// by the trait) and explicit bounds with perfect derive.
#ifndef TRELMO_TRAITS_BOUNDS_H_
#define TRELMO_TRAITS_BOUNDS_H_

#include <cstdint>

#include "base/result.h"
#include "base/string_view.h"
#include "base/vec.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"

namespace trelmo {

// Appends `<<param>>: <<trait>>` for every type parameter, in order, creating
// the where clause if there is none.
void add_trait_marker(Generics& generics, const TokenBuffer& buffer,
                      const TokenStream& trait_path);

// Appends the predicates of every `#[<<helper>>(bound = "...")]` outer
// attribute, in attribute order, to *predicates, and counts the attributes
// in *attributes (an attribute may hold no predicate).
[[nodiscard]] Status collect_explicit_bounds(const TokenBuffer& buffer,
                                             const Vec<Attribute>& attrs,
                                             StringView helper,
                                             Vec<TokenStream>* predicates,
                                             uint32_t* attributes);

// The bounds step of a trait with a bounds helper attribute (`helper`): the
// default bounds when no such attribute is present, perfect derive
// otherwise, which bounds the types of `perfect_fields` (the trait's choice;
// null for none, when a struct's own fields serve and an enum or union is
// refused).
[[nodiscard]] Status apply_explicit_bounds(Item& item,
                                           const TokenStream& trait_path,
                                           StringView helper,
                                           const Vec<Field>* perfect_fields);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_BOUNDS_H_
