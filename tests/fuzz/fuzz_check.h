// What every fuzz target checks of a derive's output beyond not crashing:
// it encodes, decodes again, and every copy refers to an existing input token.
#ifndef TRELMO_TESTS_FUZZ_FUZZ_CHECK_H_
#define TRELMO_TESTS_FUZZ_FUZZ_CHECK_H_

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lib/entry.h"
#include "platform/wire.h"

namespace trelmo::fuzz {

inline void check_output(const TokenStream& output, uint32_t input_size) {
  std::vector<uint8_t> wire;
  encode_output(output, &wire);
  Result<TokenStream> decoded =
      decode_output(wire.data(), wire.size(), input_size);
  if (!decoded.ok()) {
    std::fprintf(stderr, "output does not decode: %.*s\n",
                 static_cast<int>(decoded.error().first_text().size()),
                 decoded.error().first_text().data());
    std::abort();
  }
}

inline void run_every_derive(const TokenBuffer& input) {
  for (uint32_t d = 0; d < kDeriveCount; ++d) {
    check_output(run_derive(static_cast<DeriveKind>(d), input), input.size());
  }
}

}  // namespace trelmo::fuzz

#endif  // TRELMO_TESTS_FUZZ_FUZZ_CHECK_H_
