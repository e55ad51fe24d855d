// Fuzz target: bytes decoded into an arbitrary token tree, fed through the
// same wire codec and entry point the compiler path uses. It reaches inputs
// the lexer never makes: invisible groups, odd spacing, keywords anywhere,
// literals of any text.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/wire.h"

namespace {

// Words the token tree is built from, so that the fuzzer reaches real
// declarations quickly; a byte picks one.
constexpr std::string_view kIdents[] = {
    "struct", "enum",   "union",  "pub",     "crate",  "where",  "repr",
    "C",      "u8",     "i8",     "u16",     "u32",    "i128",   "u128",
    "usize",  "packed", "align",  "transparent", "trelmo", "zeroable",
    "bound",  "T",      "U",      "S",       "E",      "A",      "B",
    "const",  "fn",     "impl",   "dyn",     "for",    "as",     "mut",
    "self",   "Self",   "super",  "in",      "_",      "r#type", "$crate",
    "doc",    "unsafe", "extern", "Copy",    "PhantomData", "u64", "isize"};
constexpr std::string_view kLiterals[] = {
    "0",     "1",   "-1",   "255",  "0x10",     "1_0u8", "b'a'",
    "'a'",   "1.5", "\"C\"", "\"T: Copy\"", "\"::x\"", "\"\"",
    "r#\"a\"#", "340282366920938463463374607431768211455", "\"a\"suffix",
    "170141183460469231731687303715884105728"};
constexpr char kPuncts[] = "#:;,=<>!?&*+-.'/|@^%~$";

class TreeBuilder {
 public:
  TreeBuilder(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  void build(trelmo::TokenBuffer& out, int depth) {
    while (pos_ < size_) {
      uint8_t op = data_[pos_++];
      switch (op % 8) {
        case 0:
        case 1: {
          trelmo::Token token;
          token.kind = trelmo::TokenKind::kIdent;
          token.text = kIdents[next() % std::size(kIdents)];
          out.push_leaf(token);
          break;
        }
        case 2: {
          trelmo::Token token;
          token.kind = trelmo::TokenKind::kLiteral;
          token.text = kLiterals[next() % std::size(kLiterals)];
          out.push_leaf(token);
          break;
        }
        case 3:
        case 4: {
          trelmo::Token token;
          token.kind = trelmo::TokenKind::kPunct;
          token.punct = kPuncts[next() % (sizeof(kPuncts) - 1)];
          token.spacing = (op & 0x80) != 0 ? trelmo::Spacing::kJoint
                                           : trelmo::Spacing::kAlone;
          out.push_leaf(token);
          break;
        }
        case 5:
        case 6: {
          if (depth >= 400) break;
          auto delimiter = static_cast<trelmo::Delimiter>(next() % 4);
          uint32_t group = out.open_group(delimiter, trelmo::Span(), true);
          build(out, depth + 1);
          out.close_group(group);
          break;
        }
        case 7:
          if (depth > 0) return;
          break;
      }
    }
  }

 private:
  uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trelmo::TokenBuffer tree;
  TreeBuilder(data, size).build(tree, 0);
  tree.mark_all_as_input();
  std::vector<uint8_t> wire;
  trelmo::encode_input(tree, &wire);
  trelmo::Result<trelmo::TokenBuffer> input =
      trelmo::decode_input(wire.data(), wire.size());
  if (!input.ok()) return 0;
  trelmo::fuzz::run_every_derive(input.value());
  return 0;
}
