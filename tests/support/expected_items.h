// The assertion items the derives generate, as Rust text for tokens_of:
// written once for every derive's tests.
#ifndef TRELMO_TESTS_SUPPORT_EXPECTED_ITEMS_H_
#define TRELMO_TESTS_SUPPORT_EXPECTED_ITEMS_H_

#include <string>
#include <vector>

namespace trelmo::testing {

// The generics of a declaration as its assertion items repeat them:
// `params` as after `impl` (`<T: Copy>`), `self_type` the type they make
// (`S<T>`), `where_clause` with the predicates the derive added.
struct ExpectedGenerics {
  std::string params;
  std::string self_type;
  std::string where_clause;
};

// The field-trait assertion of a field of type `ty` under `trait_path`.
// Without generic parameters `fn check()`; with them, `check` takes a
// `&«self_type»` for the type's implied bounds.
std::string field_assertion(const std::string& trait_path,
                            const std::string& ty,
                            const ExpectedGenerics& generics = {});

// The padding assertion `size_of::<«name»>() == («terms» summed)` with the
// message naming `trait_name`; `0` for no terms.
std::string padding_assertion(const std::string& trait_name,
                              const std::string& name,
                              const std::vector<std::string>& terms);

// A field as the gap assertions name it: `designator` as `offset_of!`
// takes it (a name, or a tuple field's index), and its type.
struct GapField {
  std::string designator;
  std::string ty;
};

// The gap assertions of a `repr(C)` struct `name`, each calling
// `«crate_path»::derive::assert_no_padding_gap` with the message parts
// naming `trait_name` and the fields: between `earlier` and the field
// `later`, and after the last field `last`.
std::string gap_between(const std::string& trait_name, const std::string& name,
                        const GapField& earlier, const std::string& later,
                        const std::string& crate_path = "::trelmo");
std::string gap_after_last(const std::string& trait_name,
                           const std::string& name, const GapField& last,
                           const std::string& crate_path = "::trelmo");

}  // namespace trelmo::testing

#endif  // TRELMO_TESTS_SUPPORT_EXPECTED_ITEMS_H_
