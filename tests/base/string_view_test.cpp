// StringView answers as std::string_view does, for the operations the core
// uses: the two are compared over a table of texts, embedded NUL and high
// bytes included.
#include "base/string_view.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace trelmo {
namespace {

// Each text is used as haystack, as needle and on both sides of the comparisons, so a new entry
// adds cases to both tests. The explicit length 3 keeps the `b` after the NUL; built from the bare
// literal, that string would end at `a`.
const std::string kTexts[] = {
    "",     "a",    "ab",     "abc",  "aab", "b", std::string("a\0b", 3),
    "\xff", "\x7f", "abcabc", "  x ", "::"};

// Passes the size along, since a length found by scanning would stop at an embedded NUL.
StringView ours(const std::string& text) {
  return StringView(text.data(), text.size());
}

TEST(StringViewTest, SearchesLikeTheStandardView) {
  for (const std::string& haystack : kTexts) {
    std::string_view theirs(haystack);
    // Runs one past the end because the answers differ there: in "ab" the empty needle is found at
    // 2 when searching from 2, but from 3 the result is npos.
    for (size_t pos = 0; pos <= haystack.size() + 1; ++pos) {
      for (char c : {'a', 'b', '\0', ' ', 'z'}) {
        EXPECT_EQ(ours(haystack).find(c, pos), theirs.find(c, pos))
            << haystack << " " << pos;
        EXPECT_EQ(ours(haystack).find_first_not_of(c, pos),
                  theirs.find_first_not_of(c, pos));
      }
      for (const std::string& needle : kTexts) {
        EXPECT_EQ(ours(haystack).find(ours(needle), pos),
                  theirs.find(needle, pos))
            << haystack << " / " << needle << " from " << pos;
        EXPECT_EQ(ours(haystack).find_first_not_of(ours(needle), pos),
                  theirs.find_first_not_of(needle, pos));
      }
    }
  }
}

TEST(StringViewTest, ComparesAndSlicesLikeTheStandardView) {
  for (const std::string& a : kTexts) {
    for (const std::string& b : kTexts) {
      EXPECT_EQ(ours(a) == ours(b), a == b) << a << " " << b;
      // The standard view orders chars as unsigned bytes, so "\xff" must sort after "\x7f" even
      // where char is signed.
      EXPECT_EQ(ours(a) < ours(b), std::string_view(a) < std::string_view(b));
      EXPECT_EQ(ours(a) == b, a == b);
    }
    for (size_t pos = 0; pos <= a.size(); ++pos) {
      for (size_t count : {size_t{0}, size_t{1}, StringView::npos}) {
        EXPECT_EQ(std::string(ours(a).substr(pos, count)),
                  std::string(std::string_view(a).substr(pos, count)));
      }
    }
    // Past the end, an empty view where the standard view would throw.
    EXPECT_TRUE(ours(a).substr(a.size() + 3).empty());
  }
  // 18 characters: dropping 7 at each end leaves the 4 of "body".
  StringView text("prefix-body-suffix");
  text.remove_prefix(7);
  text.remove_suffix(7);
  EXPECT_EQ(text, StringView("body"));
  EXPECT_EQ(text.front(), 'b');
  EXPECT_EQ(text.back(), 'y');
  // The literal's terminating NUL is not counted.
  EXPECT_EQ(StringView("from a literal").size(), 14u);
  EXPECT_TRUE(StringView().empty());
}

}  // namespace
}  // namespace trelmo
