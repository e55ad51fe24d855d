// Span: which source location an emitted token or an error points at.
#ifndef TRELMO_BASE_SPAN_H_
#define TRELMO_BASE_SPAN_H_

#include <cstdint>

namespace trelmo {

// A span is a handle, never a location: it names an input token (its whole
// tree, or only a group's opening or closing delimiter), the derive's call
// site, its mixed site, or the call site at an input token. The compiler side
// turns it back into the compiler's own span. Spans cannot be joined on a
// stable compiler, so a span over several tokens is always kept as its first
// and last span (see Message).
//
// The mixed site is the call site's location with the derive's own hygiene
// for local variables: a binding made there is invisible to the user's tokens
// that the output copies, and the user's local variables are invisible to
// it.
//
// A site-at-token span is an input token's location with the call site's
// hygiene: a new token the compiler reports where the user's token stands,
// yet still one of the expansion's, which the compiler neither lints as the
// user's code nor offers to rewrite there.
class Span {
 public:
  enum class Part : uint32_t { kWhole = 0, kOpen = 1, kClose = 2 };

  // Input tokens are indexed by 30 bits; the wire decoder refuses more.
  static constexpr uint32_t kMaxTokens = uint32_t{1} << 30;

  constexpr Span() = default;
  static constexpr Span call_site() { return Span(); }
  static constexpr Span mixed_site() { return Span(kMixedSiteRaw); }
  static constexpr Span of_token(uint32_t index, Part part = Part::kWhole) {
    return Span((index << 2) | static_cast<uint32_t>(part));
  }
  // Of a whole input tree; the last two indices share their raw values with
  // the sites, and fall back to the call site (the same hygiene).
  static constexpr Span call_site_at_token(uint32_t index) {
    return index < kMaxTokens - 2 ? Span((index << 2) | kSitePart)
                                  : call_site();
  }
  static constexpr Span from_raw(uint32_t raw) { return Span(raw); }

  [[nodiscard]] constexpr bool is_call_site() const {
    return raw_ == kCallSiteRaw;
  }
  [[nodiscard]] constexpr bool is_mixed_site() const {
    return raw_ == kMixedSiteRaw;
  }
  [[nodiscard]] constexpr bool is_call_site_at_token() const {
    return (raw_ & 3) == kSitePart && !is_call_site() && !is_mixed_site();
  }
  // Whether the span names an input token with the token's own hygiene (not
  // one of the two sites, nor a site at a token).
  [[nodiscard]] constexpr bool is_token() const {
    return (raw_ & 3) != kSitePart;
  }
  // This span's location with the call site's hygiene: a token span's whole
  // tree as a site at it; a site, the call site.
  [[nodiscard]] constexpr Span at_call_site() const {
    return is_token() || is_call_site_at_token()
               ? call_site_at_token(token_index())
               : call_site();
  }
  [[nodiscard]] constexpr uint32_t token_index() const { return raw_ >> 2; }
  [[nodiscard]] constexpr Part part() const {
    return static_cast<Part>(raw_ & 3);
  }
  [[nodiscard]] constexpr uint32_t raw() const { return raw_; }

  friend constexpr bool operator==(Span a, Span b) { return a.raw_ == b.raw_; }
  friend constexpr bool operator!=(Span a, Span b) { return a.raw_ != b.raw_; }

 private:
  // The two sites use the part value no token span has.
  static constexpr uint32_t kSitePart = 3;
  static constexpr uint32_t kCallSiteRaw = 0xffffffffU;
  static constexpr uint32_t kMixedSiteRaw = 0xfffffffbU;
  explicit constexpr Span(uint32_t raw) : raw_(raw) {}
  uint32_t raw_ = kCallSiteRaw;
};

}  // namespace trelmo

#endif  // TRELMO_BASE_SPAN_H_
