// ByteEq and ByteHash: fixed impls of the standard equality and hashing
// traits that go through the value's bytes. They add no bounds and check
// nothing; the trait library's `bytes_of` and `cast_slice` accept only types
// without uninitialised bytes, so the compiler refuses the rest. The
// hasher's type parameter is `__H`: a method's parameter may not repeat a
// name of the impl's, and `H` is a name users give theirs.
#include "frontend/byte_eq_hash.h"

#include "frontend/crate_path.h"
#include "parser/generics_print.h"

namespace trelmo {

namespace {

// The impl both derives make, from a template with the generics as written
// ($0 impl generics, $1 name, $2 type generics, $3 where clause) and the
// crate path ($4).
Result<TokenStream> byte_impl(const Item& item, StringView tmpl) {
  TRELMO_TRY_ASSIGN(CratePath crate, trelmo_crate_name(item));
  const ImplHeader header = impl_header(item, item.generics);
  TokenStream out;
  quote(out, tmpl,
        {&header.impl_generics, &header.name, &header.type_generics,
         &header.where_clause, &crate.path});
  return out;
}

}  // namespace

Result<TokenStream> expand_byte_eq(const Item& item) {
  return byte_impl(
      item,
      "#[automatically_derived] impl $0 :: core :: cmp :: PartialEq for $1 $2 "
      "$3 { "
      "#[inline] "
      "#[must_use] "
      "fn eq ( & self , %__other : & Self ) -> :: core :: primitive :: bool { "
      "$4 :: bytes_of ( self ) == $4 :: bytes_of ( %__other ) "
      "} "
      "} "
      "#[automatically_derived] impl $0 :: core :: cmp :: Eq for $1 $2 $3 { }");
}

Result<TokenStream> expand_byte_hash(const Item& item) {
  return byte_impl(
      item,
      "#[automatically_derived] impl $0 :: core :: hash :: Hash for $1 $2 $3 { "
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
      "}");
}

}  // namespace trelmo
