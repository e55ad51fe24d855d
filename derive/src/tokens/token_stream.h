// TokenStream: the tokens a derive hands back, and the template builder that
// makes them.
#ifndef TRELMO_TOKENS_TOKEN_STREAM_H_
#define TRELMO_TOKENS_TOKEN_STREAM_H_

#include <cstdint>
#include <initializer_list>

#include "base/int128.h"
#include "base/span.h"
#include "base/string_view.h"
#include "base/vec.h"
#include "tokens/token_buffer.h"

namespace trelmo {

enum class OutKind : uint8_t {
  // A copy of the input token tree at `index`, re-emitted as the original.
  kCopy,
  kIdent,
  kPunct,
  kLiteral,
  // A new group; its `index` inner entries follow it.
  kGroup,
  // Whole trees of a template at the call site, kept as the template's
  // source text for the compiler to lex: the bulk of every answer, which
  // then costs nothing per token here.
  kText,
};

// One output entry. Text lives in the owning stream's pool.
struct OutToken {
  OutKind kind = OutKind::kPunct;
  Delimiter delimiter = Delimiter::kNone;
  Spacing spacing = Spacing::kAlone;
  char punct = 0;
  Span span;
  // kCopy: the input token index. kGroup: the number of entries inside.
  uint32_t index = 0;
  uint32_t text_offset = 0;
  uint32_t text_size = 0;
};

// An ordered sequence of output token trees, flat in preorder like the input.
// Appending one stream to another is a plain concatenation.
class TokenStream {
 public:
  TokenStream() = default;

  [[nodiscard]] bool empty() const { return tokens_.empty(); }
  // Empties the stream and keeps its storage, for a stream filled again.
  void clear() {
    tokens_.clear();
    pool_.clear();
  }
  [[nodiscard]] uint32_t size() const {
    return static_cast<uint32_t>(tokens_.size());
  }
  [[nodiscard]] const OutToken& operator[](uint32_t i) const {
    return tokens_[i];
  }
  [[nodiscard]] StringView text(const OutToken& token) const {
    return StringView(pool_.data() + token.text_offset, token.text_size);
  }
  [[nodiscard]] uint32_t next(uint32_t i) const {
    return tokens_[i].kind == OutKind::kGroup ? i + 1 + tokens_[i].index
                                              : i + 1;
  }

  // Leaves. `ident` takes an identifier's text (`r#` prefix allowed).
  TokenStream& ident(StringView text, Span span = Span::call_site());
  // Punctuation: each character of `chars` is one token, joint to the next;
  // the last is alone (`::` is ':' joint, ':' alone).
  TokenStream& punct(StringView chars, Span span = Span::call_site());
  TokenStream& punct_joint(char c, Span span = Span::call_site());
  // A literal from its exact source text.
  TokenStream& literal(StringView text, Span span = Span::call_site());
  // Trees at the call site as source text that lexes into exactly them.
  TokenStream& source_text(StringView source);
  // A string literal whose value is `value` (quotes and backslashes escaped).
  TokenStream& string_literal(StringView value, Span span = Span::call_site());
  // An unsuffixed decimal integer literal; a negative value is one literal
  // token that begins with '-'.
  TokenStream& int_literal(Int128 value, Span span = Span::call_site());
  TokenStream& unsigned_literal(uint64_t value, Span span = Span::call_site());

  // Groups: open, fill, close. Groups nest; close the innermost first.
  uint32_t open_group(Delimiter delimiter, Span span = Span::call_site());
  void close_group(uint32_t group);

  // Copies the input token at `index` (a whole tree).
  TokenStream& copy(uint32_t index);
  TokenStream& copy(TokenIndex index) { return copy(index.index()); }
  // Appends the top-level trees of `range`: input tokens as copies, tokens
  // made inside the core as new tokens with their own text and span.
  TokenStream& append(const TokenBuffer& buffer, TokenRange range);
  TokenStream& append(const TokenBuffer& buffer, uint32_t index);
  TokenStream& append(const TokenBuffer& buffer, TokenIndex index) {
    return append(buffer, index.index());
  }
  TokenStream& append(const TokenStream& other);
  // Appends the leaf at `i` of `other` (not a group, whose inner entries
  // would not follow).
  TokenStream& append_leaf(const TokenStream& other, uint32_t i);

  // The spans of the first and last top-level tree (call site when empty),
  // for errors spanned over a stream.
  [[nodiscard]] Span first_span() const;
  [[nodiscard]] Span last_span() const;

 private:
  uint32_t push_text(StringView text);
  TokenStream& push_text_leaf(OutKind kind, StringView text, Span span);
  Vec<OutToken> tokens_;
  Vec<char> pool_;
};

// Builds tokens from a template: words separated by spaces. A word of
// identifier characters is an identifier; a word of punctuation characters is
// joint punctuation with the last alone (`::`, `=>`, `&&`); `(` `)` `[` `]`
// `{` `}` open and close groups; `'name` is a lifetime; `"..."` a string
// literal (its text as written, may hold spaces); a number an unsuffixed
// literal; `$0` .. `$9` splice the given streams; `%name` is the identifier
// `name` at the mixed site, for the local variables and parameters the
// output introduces. Every other token carries the call-site span. The
// stretches between splices stay the template's text (kText) as far as
// whole groups allow; a group with a splice inside is a group of its own.
// A malformed template (a `$N` without its stream, unbalanced delimiters,
// nesting past 64) is a bug of ours: a failed check in test builds, and in
// the shipped library a builder that stops there.
void quote(TokenStream& out, StringView tmpl,
           std::initializer_list<const TokenStream*> args = {});

// A template read once and emitted many times, as quote() emits it: one
// item per field reads its template once per call. `tmpl` must outlive it.
class Template {
 public:
  explicit Template(StringView tmpl);
  void emit(TokenStream& out,
            std::initializer_list<const TokenStream*> args = {}) const;

 private:
  enum class PieceKind : uint8_t { kText, kSplice, kMixed, kOpen, kClose };
  // kText, kMixed: [begin, begin + size) of the template; kSplice: the
  // stream's number in `begin`; kOpen: the delimiter.
  struct Piece {
    PieceKind kind;
    Delimiter delimiter;
    uint32_t begin;
    uint32_t size;
  };
  StringView tmpl_;
  Vec<Piece> pieces_;
};

}  // namespace trelmo

#endif  // TRELMO_TOKENS_TOKEN_STREAM_H_
