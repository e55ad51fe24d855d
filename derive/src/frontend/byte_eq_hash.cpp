// ByteEq and ByteHash: fixed impls of the standard equality and hashing
// traits that go through the value's bytes. They add no bounds and check
// nothing; the trait library's `bytes_of` and `cast_slice` accept only types
// without uninitialised bytes, so the compiler refuses the rest. The
// hasher's type parameter is `__H`: a method's parameter may not repeat a
// name of the impl's, and `H` is a name users give theirs.
#include "frontend/byte_eq_hash.h"

#include <utility>

#include "frontend/crate_path.h"
#include "parser/generics_print.h"

namespace trelmo {

namespace {

// The pieces both templates share: the generics as written, the name, and
// the crate path.
struct ByteImplParts {
  TokenStream impl_generics;
  TokenStream name;
  TokenStream type_generics;
  TokenStream where_clause;
  TokenStream crate_path;
};

Result<ByteImplParts> byte_impl_parts(const Item& item) {
  const TokenBuffer& buffer = *item.tokens;
  ByteImplParts parts;
  TRELMO_TRY_ASSIGN(CratePath crate, trelmo_crate_name(item));
  parts.crate_path = std::move(crate.path);
  emit_impl_generics(parts.impl_generics, buffer, item.generics);
  parts.name.append(buffer, item.name);
  emit_type_generics(parts.type_generics, buffer, item.generics);
  emit_where_clause(parts.where_clause, item.generics);
  return parts;
}

}  // namespace

Result<TokenStream> expand_byte_eq(const Item& item) {
  TRELMO_TRY_ASSIGN(ByteImplParts parts, byte_impl_parts(item));
  TokenStream out;
  quote(
      out,
      "impl $0 :: core :: cmp :: PartialEq for $1 $2 $3 { "
      "#[inline] "
      "#[must_use] "
      "fn eq ( & self , %__other : & Self ) -> :: core :: primitive :: bool { "
      "$4 :: bytes_of ( self ) == $4 :: bytes_of ( %__other ) "
      "} "
      "} "
      "impl $0 :: core :: cmp :: Eq for $1 $2 $3 { }",
      {&parts.impl_generics, &parts.name, &parts.type_generics,
       &parts.where_clause, &parts.crate_path});
  return out;
}

Result<TokenStream> expand_byte_hash(const Item& item) {
  TRELMO_TRY_ASSIGN(ByteImplParts parts, byte_impl_parts(item));
  TokenStream out;
  quote(out,
        "impl $0 :: core :: hash :: Hash for $1 $2 $3 { "
        "#[inline] "
        "fn hash < __H : :: core :: hash :: Hasher > "
        "( & self , %__state : & mut __H ) { "
        ":: core :: hash :: Hash :: hash_slice ( $4 :: bytes_of ( self ) , "
        "%__state ) "
        "} "
        "#[inline] "
        "fn hash_slice < __H : :: core :: hash :: Hasher > "
        "( %__data : & [ Self ] , %__state : & mut __H ) { "
        ":: core :: hash :: Hash :: hash_slice ( "
        "$4 :: cast_slice :: < _ , :: core :: primitive :: u8 > ( %__data ) , "
        "%__state ) "
        "} "
        "}",
        {&parts.impl_generics, &parts.name, &parts.type_generics,
         &parts.where_clause, &parts.crate_path});
  return out;
}

}  // namespace trelmo
