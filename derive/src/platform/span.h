// Span: which source location an emitted token or an error points at.
#ifndef TRELMO_PLATFORM_SPAN_H_
#define TRELMO_PLATFORM_SPAN_H_

#include <cstdint>

namespace trelmo {

// A span is a handle, never a location: it names an input token (its whole
// tree, or only a group's opening or closing delimiter) or the derive's call
// site. The compiler side turns it back into the compiler's own span. Spans
// cannot be joined on a stable compiler, so a span over several tokens is
// always kept as its first and last span (see Message).
class Span {
 public:
  enum class Part : uint32_t { kWhole = 0, kOpen = 1, kClose = 2 };

  // Input tokens are indexed by 30 bits; the wire decoder refuses more.
  static constexpr uint32_t kMaxTokens = uint32_t{1} << 30;

  constexpr Span() = default;
  static constexpr Span call_site() { return Span(); }
  static constexpr Span of_token(uint32_t index, Part part = Part::kWhole) {
    return Span((index << 2) | static_cast<uint32_t>(part));
  }
  static constexpr Span from_raw(uint32_t raw) { return Span(raw); }

  [[nodiscard]] constexpr bool is_call_site() const {
    return raw_ == kCallSiteRaw;
  }
  [[nodiscard]] constexpr uint32_t token_index() const { return raw_ >> 2; }
  [[nodiscard]] constexpr Part part() const {
    return static_cast<Part>(raw_ & 3);
  }
  [[nodiscard]] constexpr uint32_t raw() const { return raw_; }

  friend constexpr bool operator==(Span a, Span b) { return a.raw_ == b.raw_; }
  friend constexpr bool operator!=(Span a, Span b) { return a.raw_ != b.raw_; }

 private:
  static constexpr uint32_t kCallSiteRaw = 0xffffffffU;
  explicit constexpr Span(uint32_t raw) : raw_(raw) {}
  uint32_t raw_ = kCallSiteRaw;
};

}  // namespace trelmo

#endif  // TRELMO_PLATFORM_SPAN_H_
