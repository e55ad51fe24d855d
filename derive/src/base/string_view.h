// StringView: bytes the core reads but does not own. It stands in for
// std::string_view, whose header costs each translation unit more to parse
// than most of the core's own files.
#ifndef TRELMO_BASE_STRING_VIEW_H_
#define TRELMO_BASE_STRING_VIEW_H_

#include <cstddef>
#include <cstring>

namespace trelmo {

class StringView {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  constexpr StringView() = default;
  constexpr StringView(const char* data, size_t size)
      : data_(data), size_(size) {}
  // NOLINTNEXTLINE(google-explicit-constructor): literals are views
  constexpr StringView(const char* text)
      : data_(text), size_(length_of(text)) {}
  // The standard library's strings and views, for tests and tools: every
  // type with a `traits_type`.
  template <typename S, typename = typename S::traits_type>
  // NOLINTNEXTLINE(google-explicit-constructor)
  constexpr StringView(const S& s) : data_(s.data()), size_(s.size()) {}

  // And back, for the same tests and tools.
  template <typename S, typename = typename S::traits_type>
  // NOLINTNEXTLINE(google-explicit-constructor)
  operator S() const {
    return S(data_, size_);
  }

  [[nodiscard]] constexpr const char* data() const { return data_; }
  [[nodiscard]] constexpr size_t size() const { return size_; }
  [[nodiscard]] constexpr bool empty() const { return size_ == 0; }
  [[nodiscard]] constexpr char operator[](size_t i) const { return data_[i]; }
  [[nodiscard]] constexpr const char* begin() const { return data_; }
  [[nodiscard]] constexpr const char* end() const { return data_ + size_; }
  [[nodiscard]] constexpr char front() const { return data_[0]; }
  [[nodiscard]] constexpr char back() const { return data_[size_ - 1]; }

  // The bytes from `pos` on, at most `count` of them. A start past the end
  // gives an empty view (std::string_view throws).
  [[nodiscard]] constexpr StringView substr(size_t pos,
                                            size_t count = npos) const {
    if (pos > size_) pos = size_;
    size_t rest = size_ - pos;
    return StringView(data_ + pos, count < rest ? count : rest);
  }
  constexpr void remove_prefix(size_t n) {
    data_ += n;
    size_ -= n;
  }
  constexpr void remove_suffix(size_t n) { size_ -= n; }

  [[nodiscard]] constexpr size_t find(char c, size_t pos = 0) const {
    for (size_t i = pos; i < size_; ++i) {
      if (data_[i] == c) return i;
    }
    return npos;
  }
  [[nodiscard]] size_t find(StringView s, size_t pos = 0) const {
    if (s.size_ > size_) return npos;
    for (size_t i = pos; i + s.size_ <= size_; ++i) {
      if (s.size_ == 0 || std::memcmp(data_ + i, s.data_, s.size_) == 0) {
        return i;
      }
    }
    return npos;
  }
  [[nodiscard]] constexpr size_t find_first_not_of(char c,
                                                   size_t pos = 0) const {
    for (size_t i = pos; i < size_; ++i) {
      if (data_[i] != c) return i;
    }
    return npos;
  }
  [[nodiscard]] constexpr size_t find_first_not_of(StringView chars,
                                                   size_t pos = 0) const {
    for (size_t i = pos; i < size_; ++i) {
      if (chars.find(data_[i]) == npos) return i;
    }
    return npos;
  }

  friend bool operator==(StringView a, StringView b) {
    return a.size_ == b.size_ &&
           (a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_) == 0);
  }
  friend bool operator!=(StringView a, StringView b) { return !(a == b); }
  // Against the standard library's strings and views, without the two
  // conversions competing.
  template <typename S, typename = typename S::traits_type>
  friend bool operator==(StringView a, const S& b) {
    return a == StringView(b.data(), b.size());
  }
  template <typename S, typename = typename S::traits_type>
  friend bool operator==(const S& a, StringView b) {
    return StringView(a.data(), a.size()) == b;
  }
  template <typename S, typename = typename S::traits_type>
  friend bool operator!=(StringView a, const S& b) {
    return !(a == b);
  }
  template <typename S, typename = typename S::traits_type>
  friend bool operator!=(const S& a, StringView b) {
    return !(a == b);
  }
  // Byte-wise, as std::string_view compares.
  friend bool operator<(StringView a, StringView b) {
    size_t common = a.size_ < b.size_ ? a.size_ : b.size_;
    int order = common == 0 ? 0 : std::memcmp(a.data_, b.data_, common);
    return order < 0 || (order == 0 && a.size_ < b.size_);
  }

 private:
  static constexpr size_t length_of(const char* text) {
    size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
  }

  const char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace trelmo

#endif  // TRELMO_BASE_STRING_VIEW_H_
