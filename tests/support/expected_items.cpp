// The assertion items the derives generate, as Rust text.
#include "support/expected_items.h"

#include "support/diagnostic_text.h"

namespace trelmo::testing {

// The generated call to `assert_impl` compiles only if `ty` implements the trait. The closure
// around it is never run; type checking its body is enough.
std::string field_assertion(const std::string& trait_path,
                            const std::string& ty,
                            const ExpectedGenerics& generics) {
  // The `+` chain belongs to the second arm only. With params `<T>` and self type `S<T>` it ends
  // in `fn check<T>(_: &S<T>) `.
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

// Compares the type's size with the sum of its terms at compile time. For a C-layout struct of
// `u8` and `u32` the sum is 5 but the size is 8, so the assertion fails.
std::string padding_assertion(const std::string& trait_name,
                              const std::string& name,
                              const std::vector<std::string>& terms) {
  std::string sum;
  for (const std::string& term : terms) {
    if (!sum.empty()) sum += " + ";
    sum += "::core::mem::size_of::<" + term + ">()";
  }
  // Without terms the parentheses would be empty, which is the unit value and not a number to
  // compare with.
  if (sum.empty()) sum = "0";
  return "const _: () = { ::core::assert!(::core::mem::size_of::<" + name +
         ">() == (" + sum + "), \"derive(" + trait_name +
         ") was applied to a type with padding\",); };";
}

namespace {

// `text` with each `{}` replaced by the next of `args`.
std::string fill(std::string text, const std::vector<std::string>& args) {
  // Each pass fills the leftmost `{}` left, so the order of `args` matters and there must be a
  // placeholder for each; otherwise find returns npos and replace throws.
  for (const std::string& arg : args) {
    text.replace(text.find("{}"), 2, arg);
  }
  return text;
}

std::string gap_assertion(Diag diag, const std::string& trait_name,
                          const std::string& name,
                          const std::string& crate_path,
                          const GapField& earlier, const std::string& next,
                          const std::vector<std::string>& labels) {
  // The trait name takes the first `{}`. The next one stands for the gap's size, known only when
  // Rust evaluates the constant, so the message is split there and the labels fill the rest.
  std::string text = text_of(diag, trait_name);
  size_t size_at = text.find("{}");
  std::string before = text.substr(0, size_at);
  std::string after = fill(text.substr(size_at + 2), labels);
  // The twenty digits of the largest `usize` and " bytes".
  size_t capacity = before.size() + after.size() + 26;
  // The first argument is where the earlier field ends, the second where the next thing starts. A
  // `u8` at offset 0 before a `u32` at offset 4 gives 1 and 4, a gap of 3 bytes.
  return "const _: () = (" + crate_path + "::derive::assert_no_padding_gap::<" +
         std::to_string(capacity) + ">)(::core::mem::offset_of!(" + name +
         ", " + earlier.designator + ") + ::core::mem::size_of::<" +
         earlier.ty + ">(), " + next + ", \"" + before + "\", \"" + after +
         "\",);";
}

}  // namespace

std::string gap_between(const std::string& trait_name, const std::string& name,
                        const GapField& earlier, const std::string& later,
                        const std::string& crate_path) {
  return gap_assertion(Diag::kPaddingBetweenFields, trait_name, name,
                       crate_path, earlier,
                       "::core::mem::offset_of!(" + name + ", " + later + ")",
                       {earlier.designator, later});
}

std::string gap_after_last(const std::string& trait_name,
                           const std::string& name, const GapField& last,
                           const std::string& crate_path) {
  // After the last field the gap runs to the end of the type, so its whole size takes the place of
  // a next offset, and only one label is needed.
  return gap_assertion(
      Diag::kPaddingAfterLastField, trait_name, name, crate_path, last,
      "::core::mem::size_of::<" + name + ">()", {last.designator});
}

}  // namespace trelmo::testing
