// The three-way split of generics for emission.
//
// For `struct G<'a, T: Copy = u8, const N: usize = 3> where T: Clone`:
//   impl generics  `<'a, T: Copy, const N: usize>`  (bounds kept, defaults
//   dropped) type generics  `<'a, T, N>`                     (names only) where
//   clause   `where T: Clone`                 (nothing without predicates)
// Lifetimes come first in both lists, as the language requires.
#ifndef TRELMO_PARSER_GENERICS_PRINT_H_
#define TRELMO_PARSER_GENERICS_PRINT_H_

#include "parser/syntax.h"
#include "tokens/token_buffer.h"
#include "tokens/token_stream.h"

namespace trelmo {

void emit_impl_generics(TokenStream& out, const TokenBuffer& buffer,
                        const Generics& generics);
void emit_type_generics(TokenStream& out, const TokenBuffer& buffer,
                        const Generics& generics);
void emit_where_clause(TokenStream& out, const Generics& generics);

// What an impl of a trait for `item` names around the trait:
// `impl <<impl generics>> Trait for <<name>> <<type generics>> <<where
// clause>>`, the where clause that of `where_from` (the item's own generics, or
// a copy with the derive's bounds added).
struct ImplHeader {
  TokenStream impl_generics;
  TokenStream name;
  TokenStream type_generics;
  TokenStream where_clause;
};
[[nodiscard]] ImplHeader impl_header(const Item& item,
                                     const Generics& where_from);

// Creates the where clause (its `where` at the call site) when there is none.
void ensure_where_clause(Generics& generics);

}  // namespace trelmo

#endif  // TRELMO_PARSER_GENERICS_PRINT_H_
