// What both ends of the wire read with: the bounds-checked reader and the
// checks the two decoders share.
#ifndef TRELMO_WIRE_WIRE_READER_H_
#define TRELMO_WIRE_WIRE_READER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/result.h"
#include "base/string_view.h"
#include "base/text.h"
#include "wire/wire.h"

namespace trelmo {

// The smallest entries: an input punct (tag, char, spacing) and an output
// copy (tag, index). A count that the remaining bytes cannot hold is refused
// before anything is allocated for it.
inline constexpr size_t kWireMinInputEntry = 3;
inline constexpr size_t kWireMinOutputEntry = 5;

// The punctuation characters the compiler can hand over or accept back.
inline bool wire_is_punct(uint8_t c) {
  static constexpr StringView kPunct = "=<>!~+-*/%^&|@.,;:#$?'";
  return c != 0 && kPunct.find(static_cast<char>(c)) != StringView::npos;
}

// Reads integers and texts, refusing to read past the end.
class WireReader {
 public:
  WireReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  [[nodiscard]] size_t remaining() const { return size_ - pos_; }

  [[nodiscard]] bool u8(uint8_t* out) {
    if (remaining() < 1) return false;
    *out = data_[pos_++];
    return true;
  }
  [[nodiscard]] bool u32(uint32_t* out) {
    if (remaining() < 4) return false;
    const uint8_t* p = data_ + pos_;
    *out = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
           uint32_t{p[3]} << 24;
    pos_ += 4;
    return true;
  }
  // A length-prefixed text, viewed in place.
  [[nodiscard]] bool text(StringView* out) {
    uint32_t length = 0;
    if (!u32(&length) || remaining() < length) return false;
    *out = StringView(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The version in the header at the start of a buffer, or kWireNoVersion
// when the buffer does not start with `mark`.
inline uint32_t wire_header_version(const uint8_t* data, size_t size,
                                    const uint8_t (&mark)[4]) {
  if (size < kWireHeaderSize || std::memcmp(data, mark, sizeof mark) != 0) {
    return kWireNoVersion;
  }
  WireReader in(data + sizeof mark, size - sizeof mark);
  uint32_t version = kWireNoVersion;
  static_cast<void>(in.u32(&version));
  return version;
}

inline Error wire_error(StringView which, StringView what) {
  return Error::at_call_site(
      diagnostic_message(Diag::kMalformedBuffer, which, what));
}

// The groups a decoder is inside, innermost last, each with the entry index
// one past its last inner entry. Kept on the heap: nesting depth is whatever
// the buffer says.
struct WireOpenGroup {
  uint32_t index;
  uint32_t end;
};

}  // namespace trelmo

#endif  // TRELMO_WIRE_WIRE_READER_H_
