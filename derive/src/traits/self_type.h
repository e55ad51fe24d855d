// Copies of the declaration's tokens for the items the derives place outside
// the type's own impls (assertion functions and structs, generated bits
// types), where `Self` names nothing or another type.
#ifndef TRELMO_TRAITS_SELF_TYPE_H_
#define TRELMO_TRAITS_SELF_TYPE_H_

#include <cstdint>

#include "parser/syntax.h"
#include "tokens/token_buffer.h"
#include "tokens/token_stream.h"

namespace trelmo {

// What `Self` stands for: the declaration's name and its type generics.
struct SelfType {
  const TokenBuffer* buffer = nullptr;
  TokenIndex name;
  TokenStream type_generics;
};
[[nodiscard]] SelfType self_type_of(const Item& item);

// `stream` with every `Self` written as <<name>><<type generics>> (the name at
// the span of the `Self` it replaces; <<name>>::<<type generics>> where a path
// continues after it). Copies of input trees without a `Self` stay copies.
// The `Self` of an item nested in a block (`{ impl X { fn f() -> Self } }`)
// is that item's own, so a brace group that declares one is left as it is.
[[nodiscard]] TokenStream without_self(const TokenStream& stream,
                                       const SelfType& self_type);

// The generics of an item placed beside the type (an assertion function or
// struct): the impl generics and where clause with `Self` written out, and,
// for a type with generic parameters, the parameter `_: &<<name>><<type
// generics>>` that gives a function the type's implied bounds (`T: 'a` for a
// field `&'a T`), which a free function does not have otherwise.
struct FreeItemGenerics {
  TokenStream impl_generics;
  TokenStream where_clause;
  TokenStream check_parameter;
};
[[nodiscard]] FreeItemGenerics free_item_generics(const Item& item,
                                                  const SelfType& self_type);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_SELF_TYPE_H_
