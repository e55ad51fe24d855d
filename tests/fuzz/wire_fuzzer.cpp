// Fuzz target: raw bytes as the input buffer of the C entry point, the first
// byte choosing the derive. The buffer crosses a language boundary, so a
// malformed one must come back as an error answer, never a crash; the
// answer must decode like any other.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "wire/wire.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  trelmo::fuzz::FuzzStats::report_at_exit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto derive = static_cast<trelmo::DeriveKind>(data[0] % trelmo::kDeriveCount);
  std::vector<uint8_t> wire(data + 1, data + size);
  // An answer may copy every token the buffer declares; a buffer that does
  // not decode is answered with call-site errors only.
  trelmo::Result<trelmo::TokenBuffer> input =
      trelmo::decode_input(wire.data(), wire.size());
  uint32_t input_size = input.ok() ? input.value().size() : 0;
  if (input.ok()) trelmo::fuzz::FuzzStats::get().record(input.value());
  bool strict = false;
  if (input.ok()) {
    strict = true;
    for (uint32_t i = 0; i < input_size && strict; ++i) {
      const trelmo::Token& token = input.value()[i];
      if (token.kind == trelmo::TokenKind::kIdent) {
        strict = trelmo::fuzz::is_ident_text(token.text);
      } else if (token.kind == trelmo::TokenKind::kLiteral) {
        strict = trelmo::fuzz::is_literal_text(token.text);
      }
    }
  }
  trelmo::fuzz::check_derive(derive, wire,
                             input.ok() ? &input.value() : nullptr, strict,
                             /*malformed_ok=*/!input.ok());
  return 0;
}
