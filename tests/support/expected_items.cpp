// The assertion items the derives generate, as Rust text.
#include "support/expected_items.h"

namespace trelmo::testing {

std::string field_assertion(const std::string& trait_path,
                            const std::string& ty,
                            const ExpectedGenerics& generics) {
  // `+` binds tighter than `?:`, so the parameters and the `&self_type` argument join only the
  // generic signature; the where clause is added to both forms below.
  std::string signature =
      generics.params.empty()
          ? "#[allow(clippy::missing_const_for_fn)] #[doc(hidden)] fn check() "
          : "#[allow(clippy::missing_const_for_fn, "
            "clippy::multiple_bound_locations)] #[doc(hidden)] fn check" +
                generics.params + "(_: &" + generics.self_type + ") ";
  return "const _: fn() = || { " + signature + generics.where_clause +
         " { fn assert_impl<T: " + trait_path + ">() {} assert_impl::<" + ty +
         ">(); } };";
}

std::string padding_assertion(const std::string& trait_name,
                              const std::string& name,
                              const std::vector<std::string>& terms) {
  // Terms `u8` and `u32` give `::core::mem::size_of::<u8>() + ::core::mem::size_of::<u32>()`.
  std::string sum;
  for (const std::string& term : terms) {
    if (!sum.empty()) sum += " + ";
    sum += "::core::mem::size_of::<" + term + ">()";
  }
  // Without terms the comparison would be against `()`, the unit value, so a type with no fields
  // is compared with `(0)`.
  if (sum.empty()) sum = "0";
  return "const _: () = { ::core::assert!(::core::mem::size_of::<" + name +
         ">() == (" + sum + "), \"derive(" + trait_name +
         ") was applied to a type with padding\",); };";
}

}  // namespace trelmo::testing
