/*
 * Renders a range of input tokens as one line: walk_range calls back into a small visitor, which
 * looks up each token in the buffer and hands it to its own FlatPrinter.
 */
#include "tokens/flat_print.h"

namespace trelmo {

namespace {

struct FlatRangeVisitor {
  void leaf(uint32_t i) {
    const Token& token = buffer[i];
    printer.leaf(token.kind, token.text, token.punct, token.spacing);
  }
  void open(uint32_t i) { printer.open(buffer[i].delimiter); }
  void close(uint32_t i) { printer.close(buffer[i].delimiter); }

  const TokenBuffer& buffer;
  FlatPrinter printer;
};

}  // namespace

Text print_range(const TokenBuffer& buffer, TokenRange range) {
  FlatRangeVisitor visitor{buffer, FlatPrinter()};
  walk_range(buffer, range, visitor);
  return visitor.printer.take();
}

}  // namespace trelmo
