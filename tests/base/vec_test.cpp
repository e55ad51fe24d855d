// Vec moves its elements by their bytes when it grows; what can go wrong is
// an argument that lives in the buffer being moved, and elements that own
// memory being copied, destroyed or moved twice. The sanitizer builds catch
// the last; these cases make each path run.

#include "base/vec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "base/text.h"

namespace trelmo {
namespace {

// An element that owns memory, as most of the core's do.
Vec<Text> words(std::initializer_list<std::string_view> list) {
  Vec<Text> out;
  for (std::string_view w : list) out.push_back(Text(w));
  return out;
}

std::string_view joined(const Vec<Text>& v, Text* scratch) {
  scratch->clear();
  for (const Text& t : v) scratch->append(t.view()).append(',');
  return scratch->view();
}

TEST(VecTest, ArgumentInsideTheBufferSurvivesGrowth) {
  for (int size = 1; size < 40; ++size) {
    Vec<Text> v;
    for (int i = 0; i < size; ++i) v.push_back(Text("w"));
    v[0] = Text("first");
    // Each call may move the buffer the argument lives in.
    v.push_back(v[0]);
    EXPECT_EQ(v.back().view(), "first");
    v.resize(v.size() + 5, v[0]);
    EXPECT_EQ(v.back().view(), "first");
    EXPECT_EQ(v.size(), static_cast<size_t>(size) + 6);
  }
}

TEST(VecTest, CopiesAreIndependentAndMovesEmptyTheSource) {
  Text scratch;
  Vec<Text> a = words({"a", "b", "c"});
  Vec<Text> b = a;
  b[0].append('!');
  b.push_back(Text("d"));
  EXPECT_EQ(joined(a, &scratch), "a,b,c,");
  EXPECT_EQ(joined(b, &scratch), "a!,b,c,d,");

  Vec<Text> c = std::move(b);
  EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move): the contract
  EXPECT_EQ(joined(c, &scratch), "a!,b,c,d,");
  c = a;
  EXPECT_EQ(joined(c, &scratch), "a,b,c,");
  const Vec<Text>& alias = c;
  c = alias;  // self-assignment keeps the elements
  EXPECT_EQ(joined(c, &scratch), "a,b,c,");
  a = std::move(c);
  EXPECT_EQ(joined(a, &scratch), "a,b,c,");
}

TEST(VecTest, ShrinkingDestroysAndAppendCopies) {
  Text scratch;
  Vec<Text> v = words({"a", "b", "c", "d"});
  v.truncate(10);
  EXPECT_EQ(v.size(), 4u);
  v.resize(2);
  v.pop_back();
  EXPECT_EQ(joined(v, &scratch), "a,");
  Vec<Text> more = words({"x", "y"});
  v.append(more.begin(), more.end());
  EXPECT_EQ(joined(v, &scratch), "a,x,y,");
  v.clear();
  EXPECT_TRUE(v.empty());

  // Trivially copyable elements take the byte-copy path.
  Vec<uint32_t> numbers{1, 2, 3};
  Vec<uint32_t> twice = numbers;
  twice.append(numbers.begin(), numbers.end());
  twice.append(numbers.end(), numbers.end());
  ASSERT_EQ(twice.size(), 6u);
  EXPECT_EQ(twice[3], 1u);
  EXPECT_EQ(twice[5], 3u);
  EXPECT_EQ(Vec<uint32_t>(3, 7u)[2], 7u);
}

}  // namespace
}  // namespace trelmo
