/*
 * Headers come from encode_header in both directions: one prepends it, the other compares against
 * a freshly encoded one.
 */
#include "support/wire_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "standalone/wire_peer.h"

namespace trelmo::testing {

Bytes with_header(const uint8_t (&mark)[4], const Bytes& body,
                  uint32_t version) {
  Vec<uint8_t> header;
  encode_header(mark, version, &header);
  Bytes bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

Bytes body_of(const Bytes& bytes, const uint8_t (&mark)[4]) {
  const Bytes header = with_header(mark, {});
  // The size test must come first, since std::equal reads header.size() bytes from `bytes`.
  if (bytes.size() < header.size() ||
      !std::equal(header.begin(), header.end(), bytes.begin())) {
    ADD_FAILURE() << "no header of this version";
    // ADD_FAILURE does not stop the test, so callers continue with an empty body.
    return {};
  }
  return Bytes(bytes.begin() + static_cast<long>(header.size()), bytes.end());
}

}  // namespace trelmo::testing
