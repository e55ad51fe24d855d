// TokenBuffer: the tokens a derive reads, flattened once into a preorder
// vector in which every group knows where it ends.
#ifndef TRELMO_TOKENS_TOKEN_BUFFER_H_
#define TRELMO_TOKENS_TOKEN_BUFFER_H_

#include <cstdint>

#include "base/span.h"
#include "base/string_view.h"
#include "base/text.h"
#include "base/vec.h"
#include "tokens/token_index.h"

namespace trelmo {

enum class TokenKind : uint8_t { kIdent, kPunct, kLiteral, kGroup };
enum class Delimiter : uint8_t { kParenthesis, kBrace, kBracket, kNone };
// A delimiter's characters; an invisible group has none (0).
[[nodiscard]] inline char opening_char(Delimiter delimiter) {
  return "({[\0"[static_cast<uint8_t>(delimiter)];
}
[[nodiscard]] inline char closing_char(Delimiter delimiter) {
  return ")}]\0"[static_cast<uint8_t>(delimiter)];
}
enum class Spacing : uint8_t { kAlone, kJoint };

// One token tree's head. A group's inner tokens follow it directly, so the
// tokens of a group at index g are (g, end) and its next sibling is at end.
struct Token {
  TokenKind kind = TokenKind::kPunct;
  Delimiter delimiter = Delimiter::kNone;  // groups
  Spacing spacing = Spacing::kAlone;       // punctuation
  char punct = 0;                          // punctuation
  // Identifiers as the compiler prints them (`r#match` keeps its prefix,
  // `$crate` its dollar); literals exactly as written.
  StringView text;
  // One past the last token of this tree: index + 1 for a leaf.
  uint32_t end = 0;
  // What errors at this token point at and what a new token made from it
  // carries: its own span for input tokens, the span of the string literal
  // whose contents it was lexed from otherwise.
  Span span;
  // Input tokens go back to the compiler as the original token tree.
  bool from_input = false;
};

// A half-open range of token indices [begin, end) that covers whole trees.
struct TokenRange {
  uint32_t begin = 0;
  uint32_t end = 0;
  [[nodiscard]] bool empty() const { return begin >= end; }
};

// The value of one string literal of the item's helper attributes (`crate =
// "..."`, `bound = "..."`), lexed by the compiler: its tokens are stored
// after the item's, each spanned at the literal and none an input token.
struct LexedString {
  uint32_t literal = 0;  // the literal's token index
  // False when the value is no sequence of tokens (an unclosed delimiter,
  // an unterminated literal) or the literal's escapes are invalid.
  bool lexed = false;
  TokenRange tokens;
};

class TokenBuffer {
 public:
  TokenBuffer() = default;
  TokenBuffer(TokenBuffer&&) = default;
  TokenBuffer& operator=(TokenBuffer&&) = default;

  // Building, in preorder. A leaf is pushed whole; a group is opened, filled
  // and closed. Input buffers give every token its own span; buffers lexed
  // from a string literal's contents give every token that literal's span.
  uint32_t push_leaf(Token token);
  uint32_t open_group(Delimiter delimiter, Span span, bool from_input);
  void close_group(uint32_t group);
  // Marks every token pushed so far as coming from the compiler's input,
  // spanned at itself.
  void mark_all_as_input();
  // Ends the item: tokens pushed from now on are lexed strings, which
  // add_lexed_string records once pushed.
  void end_item() { item_end_ = size(); }
  void add_lexed_string(LexedString string) { strings_.push_back(string); }

  [[nodiscard]] const Token& operator[](uint32_t index) const {
    return tokens_[index];
  }
  [[nodiscard]] const Token& operator[](TokenIndex index) const {
    return tokens_[index.index()];
  }
  [[nodiscard]] uint32_t size() const {
    return static_cast<uint32_t>(tokens_.size());
  }
  // The item's tokens: all of them but the lexed strings after end_item().
  [[nodiscard]] TokenRange all() const {
    return TokenRange{0, item_end_ == kNoEnd ? size() : item_end_};
  }
  // The lexed value of the string literal at `literal`, if the compiler
  // side lexed it.
  [[nodiscard]] const LexedString* lexed_string(uint32_t literal) const;
  [[nodiscard]] const Vec<LexedString>& lexed_strings() const {
    return strings_;
  }
  // The inner tokens of the group at `group`.
  [[nodiscard]] TokenRange inner(uint32_t group) const {
    return TokenRange{group + 1, tokens_[group].end};
  }
  [[nodiscard]] TokenRange inner(TokenIndex group) const {
    return inner(group.index());
  }
  // The whole tree at `index`.
  [[nodiscard]] TokenRange tree(TokenIndex index) const {
    return TokenRange{index.index(), tokens_[index.index()].end};
  }

  // Spans of a group's delimiters; a leaf's span for leaves.
  [[nodiscard]] Span open_span(uint32_t index) const;
  [[nodiscard]] Span close_span(uint32_t index) const;
  [[nodiscard]] Span close_span(TokenIndex index) const {
    return close_span(index.index());
  }

  // The first and last top-level token's spans of a non-empty range (for
  // errors made over it); the call site for an empty one.
  [[nodiscard]] Span first_span(TokenRange range) const;
  [[nodiscard]] Span last_span(TokenRange range) const;

  // Owns text made for this buffer's tokens (string contents, unescaped).
  TextArena& arena() { return arena_; }

 private:
  static constexpr uint32_t kNoEnd = 0xffffffffU;
  Vec<Token> tokens_;
  uint32_t item_end_ = kNoEnd;
  Vec<LexedString> strings_;
  TextArena arena_;
};

// Whether `text` is a keyword of the language (strict or reserved, 2021
// edition), the identifiers that cannot name a binding.
[[nodiscard]] bool is_keyword(StringView text);

// An identifier's text without a leading `r#`.
[[nodiscard]] StringView unraw(StringView ident_text);

}  // namespace trelmo

#endif  // TRELMO_TOKENS_TOKEN_BUFFER_H_
