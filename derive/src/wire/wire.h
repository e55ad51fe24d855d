// The wire format between the compiler bridge and the core: the input token
// trees flattened into one buffer, and the output answered in one buffer.
//
// Both buffers start with a header of 8 bytes: a mark of which buffer it is
// (input 89 54 52 49, "\x89TRI"; answer 89 54 52 4f, "\x89TRO") and the u32
// version of the format, kWireFormatVersion. Every version keeps this
// header, so that a bridge and a core of different sources always see that
// they differ: each side refuses a buffer of any other version, or without
// a header, with the compile error that names both versions, instead of
// reading it. After the header, a u32 entry count followed by that many
// entries in preorder. Integers are little-endian and fixed width; text is a
// u32 byte length followed by that many bytes of UTF-8. Each entry starts
// with a tag byte.
//
// The first format had no header: each buffer started with its entry count,
// which the core never took above Span::kMaxTokens (2^30). Read as such a
// count, either mark is above it (0x49525489, 0x4f525489): a core of the
// first format refuses a marked input as too many tokens, and a bridge of it
// refuses a marked answer as truncated (it would have to be over 6 GB).
// Such a bridge's input, whose count is at most 2^30, never starts with a
// mark: the core answers it with the mismatch error laid out as in the first
// format, which that bridge reads and shows.
//
// Input entries (compiler side to core), after the input's header; entry i
// is input token i, and a group's inner entries (all its descendants)
// follow it:
//   0 ident    text (as the compiler prints it: `r#match`, `$crate`)
//   1 punct    u8 char, u8 spacing (0 alone, 1 joint)
//   2 literal  text (exactly as written)
//   3 group    u8 delimiter (0 parenthesis, 1 brace, 2 bracket, 3 none),
//              u32 number of inner entries
// At most Span::kMaxTokens entries. After them, unless there are none, the
// string literals of the item's helper attributes (`#[trelmo(...)]`,
// `#[zeroable(...)]`) whose values the compiler lexed, so that the core
// needs no lexer of its own:
//   u32 number of strings, then for each: u32 the literal's entry index,
//   u8 1 when its value lexed (0 when it is no sequence of tokens or its
//   escapes are invalid), and when it did, u32 number of entries and the
//   value's trees as entries of the same form.
//
// Output entries (core to compiler side), after the answer's header:
//   0 copy     u32 input token index (re-emitted as the original tree)
//   1 ident    u32 span, text (`r#` prefix for a raw identifier)
//   2 punct    u32 span, u8 char, u8 spacing
//   3 literal  u32 span, text
//   4 group    u32 span, u8 delimiter, u32 number of inner entries
//   5 text     text: sibling trees at the call site, written out as source
//              that lexes back into exactly those trees
//   6 repeat   u32 n: the trees of the answer's n-th text entry (0-based)
//              again, which the compiler then lexes only once
//   7 copies   u32 first input index, u32 count: the input trees at first,
//              first + 1, ..., first + count - 1, as that many copies
// A span is Span::raw(): 0xffffffff for the call site, 0xfffffffb for the
// mixed site (the call site with the derive's own hygiene for local
// variables), otherwise input index << 2 | part (0 whole tree, 1 opening,
// 2 closing delimiter, 3 the whole tree's location with the call site's
// hygiene).
//
// Text entries exist for speed: most of an answer is template tokens at the
// call site, and the compiler lexes one run of them in one call, where
// building them one by one costs a call per token.
#ifndef TRELMO_WIRE_WIRE_H_
#define TRELMO_WIRE_WIRE_H_

#include <cstddef>
#include <cstdint>

#include "base/result.h"
#include "base/text.h"
#include "base/vec.h"
#include "tokens/token_buffer.h"
#include "tokens/token_stream.h"

namespace trelmo {

// The version of the format this core speaks: raised with every change to
// what follows the header, so that a bridge and a core of different sources
// never read each other's buffers.
inline constexpr uint32_t kWireFormatVersion = 1;
// What a buffer without a header (the first format's) counts as.
inline constexpr uint32_t kWireNoVersion = 0;
inline constexpr size_t kWireHeaderSize = 8;
inline constexpr uint8_t kWireInputMark[4] = {0x89, 'T', 'R', 'I'};
inline constexpr uint8_t kWireAnswerMark[4] = {0x89, 'T', 'R', 'O'};

// The output's text entries: their tags follow the OutKind tags.
inline constexpr uint8_t kWireTextTag = 5;
inline constexpr uint8_t kWireRepeatTag = 6;
inline constexpr uint8_t kWireCopiesTag = 7;

// The version in an input buffer's header, or kWireNoVersion when it has
// none.
[[nodiscard]] uint32_t wire_input_version(const uint8_t* data, size_t size);

// The compile error of a bridge and a core that speak different versions of
// the format (kWireNoVersion for the first format, without a header).
[[nodiscard]] Error wire_version_error(uint32_t bridge_version,
                                       uint32_t core_version);

// Decodes an input buffer into tokens whose text views point into `data`,
// which must outlive the result: the item's, then each lexed string's
// (TokenBuffer::lexed_string). Input of another version is the error that
// names both versions (wire_version_error); malformed input is an error,
// never a crash. (The other direction, and reading answers back, is
// standalone/wire_peer.h.)
[[nodiscard]] Result<TokenBuffer> decode_input(const uint8_t* data,
                                               size_t size);

// Whether an answer starts with the header: always, but for the answer to
// an input without one, which only a bridge of the first format writes and
// which reads answers without one.
enum class AnswerHeader : uint8_t { kWritten, kLeftOut };

// The output buffer of a stream, planned first so that the answer is
// allocated once, at its final size. Copies refer to input token indices.
class OutputEncoding {
 public:
  // `stream` must outlive the encoding.
  explicit OutputEncoding(const TokenStream& stream,
                          AnswerHeader header = AnswerHeader::kWritten);
  [[nodiscard]] size_t size() const { return size_; }
  // Writes exactly size() bytes.
  void write(uint8_t* out) const;

 private:
  // One entry of the buffer: a token of the stream, or a text run.
  struct Entry {
    uint32_t token = 0;
    // A group: the number of entries inside it.
    uint32_t inner = 0;
    uint32_t text_offset = 0;
    uint32_t text_size = 0;
    // A text run: its number among the distinct runs.
    uint32_t text_number = 0;
    // A copy: how many copies of consecutive input trees it stands for.
    uint32_t copies = 1;
    bool is_text = false;
    // A text run whose text an earlier one has.
    bool repeats = false;
  };
  // A group of a text run still open: where it ends, its closing character.
  struct Close {
    uint32_t end;
    char c;
  };
  void add_run(uint32_t begin, uint32_t end, Vec<Close>* open_groups);

  const TokenStream& stream_;
  AnswerHeader header_;
  Vec<Entry> entries_;
  // The tokens of each distinct text run, by number.
  struct DistinctRun {
    uint32_t begin;
    uint32_t end;
  };
  Vec<DistinctRun> distinct_runs_;
  Text text_;
  // The whole buffer: the header, if written, the entry count, the entries.
  size_t size_;
};

}  // namespace trelmo

#endif  // TRELMO_WIRE_WIRE_H_
