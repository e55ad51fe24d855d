// Fuzz target: source text -> lexer -> every derive, through the wire
// buffers and the C entry point the compiler path uses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "lexer/lexer.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  trelmo::fuzz::FuzzStats::report_at_exit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  trelmo::Lexed lexed;
  trelmo::LexError error;
  if (!trelmo::lex_source(source, &lexed, &error)) return 0;
  // The lexer makes only tokens the compiler makes.
  trelmo::fuzz::run_every_derive(lexed.tokens, /*strict=*/true);
  return 0;
}
