// Fuzz target: source text -> lexer -> every derive.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/lexer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  trelmo::Lexed lexed;
  trelmo::LexError error;
  if (!trelmo::lex_source(source, &lexed, &error)) return 0;
  trelmo::fuzz::run_every_derive(lexed.tokens);
  return 0;
}
