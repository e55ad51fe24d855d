// Fuzz target: bytes read as a token-tree program (token_tree.h), the tree
// fed through the same wire codec and C entry point the compiler path uses.
// It reaches inputs the lexer never makes: invisible groups anywhere, odd
// spacing, keywords and `$crate` in any position, literals of any text,
// nesting thousands deep and lists thousands wide.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "token_tree.h"

namespace {

// Enough for a struct with thousands of fields, few enough that one input
// stays well under the per-input time limit.
constexpr uint32_t kTreeMaxTokens = 1 << 14;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  trelmo::fuzz::FuzzStats::report_at_exit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trelmo::fuzz::BuiltTree tree;
  trelmo::fuzz::TreeProgram(data, size, kTreeMaxTokens).build(&tree);
  trelmo::fuzz::run_every_derive(tree.tokens, tree.compiler_like);
  return 0;
}
