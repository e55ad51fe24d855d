// A site at a token shares the part value of the two sites: what can go
// wrong is one raw value read as another kind, at the highest indices where
// the sites' own values lie.

#include "base/span.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace trelmo {
namespace {

TEST(SpanTest, SiteAtATokenIsNeitherSiteNorTheToken) {
  const uint32_t indices[] = {0, 1, 4, Span::kMaxTokens - 3};
  for (uint32_t index : indices) {
    SCOPED_TRACE(index);
    Span span = Span::call_site_at_token(index);
    EXPECT_TRUE(span.is_call_site_at_token());
    EXPECT_FALSE(span.is_call_site());
    EXPECT_FALSE(span.is_mixed_site());
    EXPECT_FALSE(span.is_token());
    EXPECT_EQ(span.token_index(), index);
    EXPECT_NE(span, Span::of_token(index));
  }
}

TEST(SpanTest, TheIndicesOfTheSitesFallBackToTheCallSite) {
  EXPECT_EQ(Span::call_site_at_token(Span::kMaxTokens - 2), Span::call_site());
  EXPECT_EQ(Span::call_site_at_token(Span::kMaxTokens - 1), Span::call_site());
  EXPECT_FALSE(Span::call_site().is_call_site_at_token());
  EXPECT_FALSE(Span::mixed_site().is_call_site_at_token());
}

TEST(SpanTest, AtCallSiteKeepsTheWholeTreeOfATokenAndDropsASite) {
  struct Case {
    Span span;
    Span expected;
  };
  const Case cases[] = {
      {Span::of_token(7), Span::call_site_at_token(7)},
      {Span::of_token(7, Span::Part::kOpen), Span::call_site_at_token(7)},
      {Span::of_token(7, Span::Part::kClose), Span::call_site_at_token(7)},
      {Span::call_site_at_token(7), Span::call_site_at_token(7)},
      {Span::call_site(), Span::call_site()},
      {Span::mixed_site(), Span::call_site()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span.raw());
    EXPECT_EQ(c.span.at_call_site(), c.expected);
  }
}

}  // namespace
}  // namespace trelmo
