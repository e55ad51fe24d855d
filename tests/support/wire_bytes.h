// Wire buffers written byte by byte for tests: a body after a header of any
// mark and version, and the body of a buffer of this version.
#ifndef TRELMO_TESTS_SUPPORT_WIRE_BYTES_H_
#define TRELMO_TESTS_SUPPORT_WIRE_BYTES_H_

#include <cstdint>
#include <vector>

#include "wire/wire.h"

namespace trelmo::testing {

using Bytes = std::vector<uint8_t>;

// `body` after a header of `mark` (kWireInputMark, kWireAnswerMark) and
// `version`.
Bytes with_header(const uint8_t (&mark)[4], const Bytes& body,
                  uint32_t version = kWireFormatVersion);

// What follows the header of `bytes`, which must be `mark` and this
// version; fails the current test otherwise.
Bytes body_of(const Bytes& bytes, const uint8_t (&mark)[4]);

}  // namespace trelmo::testing

#endif  // TRELMO_TESTS_SUPPORT_WIRE_BYTES_H_
