// The one-line form of tokens: one space between tokens, none after joint
// punctuation or an opener and none before a closer. Two token sequences
// print equal exactly when their tokens are equal, whatever the spacing in
// the source, which is how the derives compare types.
#ifndef TRELMO_TOKENS_FLAT_PRINT_H_
#define TRELMO_TOKENS_FLAT_PRINT_H_

#include <cstdint>
#include <utility>

#include "base/string_view.h"
#include "base/text.h"
#include "base/vec.h"
#include "tokens/token_buffer.h"

namespace trelmo {

// Writes tokens in the one-line form.
class FlatPrinter {
 public:
  void leaf(TokenKind kind, StringView text, char punct, Spacing spacing) {
    if (!glue_) out_.append(' ');
    if (kind == TokenKind::kPunct) {
      out_.append(punct);
    } else {
      out_.append(text);
    }
    glue_ = kind == TokenKind::kPunct && spacing == Spacing::kJoint;
  }
  void open(Delimiter delimiter) {
    if (!glue_) out_.append(' ');
    out_.append(opening_char(delimiter));
    glue_ = true;
  }
  void close(Delimiter delimiter) {
    out_.append(closing_char(delimiter));
    glue_ = false;
  }
  [[nodiscard]] Text take() { return std::move(out_); }

 private:
  Text out_;
  bool glue_ = true;
};

// Visits the trees of `range` in order: `visit.leaf(i)` for each leaf
// token, `visit.open(i)` and `visit.close(i)` around each group i with
// visible delimiters; an invisible group contributes its inner tokens only.
// A malformed end never makes a group reach outside its parent.
template <typename Visitor>
void walk_range(const TokenBuffer& buffer, TokenRange range, Visitor& visit) {
  struct Open {
    uint32_t end;
    uint32_t group;
    bool visible;
  };
  Vec<Open> open;
  auto close_innermost = [&] {
    if (open.back().visible) visit.close(open.back().group);
    open.pop_back();
  };
  uint32_t end = range.end < buffer.size() ? range.end : buffer.size();
  for (uint32_t i = range.begin; i < end; ++i) {
    while (!open.empty() && open.back().end <= i) close_innermost();
    const Token& token = buffer[i];
    if (token.kind != TokenKind::kGroup) {
      visit.leaf(i);
      continue;
    }
    uint32_t group_end = token.end > i ? token.end : i + 1;
    if (group_end > end) group_end = end;
    if (!open.empty() && group_end > open.back().end) {
      group_end = open.back().end;
    }
    bool visible = token.delimiter != Delimiter::kNone;
    if (visible) visit.open(i);
    open.push_back(Open{group_end, i, visible});
  }
  while (!open.empty()) close_innermost();
}

// The one-line form of a range of input tokens.
[[nodiscard]] Text print_range(const TokenBuffer& buffer, TokenRange range);

}  // namespace trelmo

#endif  // TRELMO_TOKENS_FLAT_PRINT_H_
