// The byte language of the token-tree fuzzer: fuzz bytes read as a program
// that builds a token tree, and the inverse that writes a lexed fixture as
// such a program (the seed corpus).
//
// Each operation is one byte; its low four bits say what it does and its
// high four bits, with the bytes that follow, say how:
//    0, 1  identifier from the word list (next byte picks it)
//    2     made-up identifier: bits 4-6 its length - 1, bit 7 raw (`r#`)
//    3     identifier with the given text (length, bytes; made valid)
//    4     punctuation (next byte picks it), bit 4 joint
//    5     lifetime: `'` joint and a word
//    6     integer literal: bits 4-5 base, bit 6 negative, bit 7 underscores
//    7     float literal
//    8     character or byte literal
//    9     string literal of some kind: bits 4-6 its kind, bit 7 escapes
//   10     literal from the literal list (next byte picks it)
//   11     literal with the given text (length, bytes; taken as it is)
//   12     open a group, bits 4-5 the delimiter
//   13     close the innermost group
//   14     repeat the previous sibling tree (next byte + 1 more times)
//   15     bit 4 clear: open 4 * (next byte + 1) groups at once (bits 5-6
//          the delimiter); bit 4 set: wrap the previous sibling
//          in invisible groups (bits 5-7 the count - 1), as macro_rules!
//          hands over `$t:ty` or `$e:expr`
// A length is one byte, or two when the first has bit 7 set (15 bits).
// Missing bytes read as zero; groups still open at the end are closed.
#ifndef TRELMO_TESTS_FUZZ_TOKEN_TREE_H_
#define TRELMO_TESTS_FUZZ_TOKEN_TREE_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "lexer/lexer.h"
#include "lexer/lexer_chars.h"
#include "token_validity.h"
#include "tokens/token_buffer.h"

namespace trelmo::fuzz {

// Words a byte picks, so that the fuzzer reaches real declarations quickly:
// every keyword, the attribute and representation names the derives read,
// primitive and library type names, and a few plain names.
inline constexpr std::string_view kTreeWords[] = {
    // Keywords (strict, reserved, weak).
    "as", "async", "await", "break", "const", "continue", "crate", "dyn",
    "else", "enum", "extern", "false", "fn", "for", "if", "impl", "in", "let",
    "loop", "match", "mod", "move", "mut", "pub", "ref", "return", "self",
    "Self", "static", "struct", "super", "trait", "true", "type", "unsafe",
    "use", "where", "while", "abstract", "become", "box", "do", "final",
    "macro", "override", "priv", "typeof", "unsized", "virtual", "yield", "try",
    "_", "union", "auto", "default", "macro_rules", "raw", "safe", "$crate",
    // Attributes, their keys and representation hints.
    "repr", "trelmo", "zeroable", "transparent", "bound", "doc", "cfg",
    "derive", "allow", "deprecated", "rustfmt", "skip", "C", "packed", "align",
    "u8", "u16", "u32", "u64", "u128", "usize", "i8", "i16", "i32", "i64",
    "i128", "isize", "Rust", "simd", "Int",
    // Types and names.
    "f32", "f64", "bool", "char", "str", "core", "std", "marker", "PhantomData",
    "Option", "Box", "Copy", "Clone", "Sized", "Pod", "Zeroable", "T", "U", "N",
    "S", "E", "A", "B", "a", "b", "x", "Bits", "r#type", "r#match", "r#struct",
    "Ωmega", "größe", "中"};

// Literals a byte picks: what attribute arguments and discriminants use, the
// limits of the 128-bit integers, and a few odd but valid forms.
inline constexpr std::string_view kTreeLiterals[] = {
    "0",
    "1",
    "2",
    "255",
    "256",
    "0x10",
    "0b1",
    "0o7",
    "1_0u8",
    "-1",
    "-128",
    "1u8",
    "1i8",
    "300u8",
    "1usize",
    "1.5",
    "1e3",
    "b'a'",
    "'a'",
    "'\\0'",
    "\"C\"",
    "\"\"",
    "\"::trelmo\"",
    "\"crate::x\"",
    "\"T: Copy\"",
    "\"T: ::trelmo::Zeroable\"",
    "\"\"suffix",
    "r#\"a\"#",
    "b\"ab\"",
    "c\"s\"",
    "\"1\"",
    "340282366920938463463374607431768211455",
    "340282366920938463463374607431768211456",
    "170141183460469231731687303715884105727",
    "170141183460469231731687303715884105728",
    "0xffffffffffffffffffffffffffffffff",
    "-170141183460469231731687303715884105728"};

// The punctuation characters the compiler hands over.
inline constexpr std::string_view kTreePuncts = "=<>!~+-*/%^&|@.,;:#$?'";

// What a token-tree program builds. Texts point into the buffer's arena, the
// word and literal lists, or the program bytes, which must outlive it.
struct BuiltTree {
  TokenBuffer tokens;
  // Every literal is one the compiler could hand over (the fixed forms are;
  // a literal given as text is checked); outputs of such trees are checked
  // more strictly.
  bool compiler_like = true;
};

// Reads a token-tree program. Bounded: at most `max_tokens` tokens.
class TreeProgram {
 public:
  TreeProgram(const uint8_t* data, size_t size, uint32_t max_tokens)
      : data_(data), size_(size), max_tokens_(max_tokens) {}

  void build(BuiltTree* out) {
    out_ = out;
    tape_.clear();
    levels_.assign(1, kNoSibling);
    while (pos_ < size_ && tape_.size() < max_tokens_) step(out);
    flatten(out);
  }

 private:
  // A tape entry: a leaf, or a group's opening or closing mark. Groups are
  // kept as marks until the end so that wrapping a finished tree in groups
  // is an insertion.
  enum class Mark : uint8_t { kLeaf, kOpen, kClose };
  struct Entry {
    Mark mark = Mark::kLeaf;
    Token token;
  };
  static constexpr size_t kNoSibling = ~size_t{0};

  uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
  size_t length() {
    uint8_t first = next();
    if ((first & 0x80) == 0) return first;
    return (size_t{first & 0x7fU} << 8) | next();
  }
  std::string_view bytes(size_t n) {
    size_t available = pos_ < size_ ? size_ - pos_ : 0;
    if (n > available) n = available;
    std::string_view s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

  void leaf(Token token) {
    levels_.back() = tape_.size();
    tape_.push_back(Entry{Mark::kLeaf, token});
  }
  void ident(std::string_view text) {
    Token token;
    token.kind = TokenKind::kIdent;
    token.text = text;
    leaf(token);
  }
  void punct(char c, Spacing spacing) {
    Token token;
    token.kind = TokenKind::kPunct;
    token.punct = c;
    token.spacing = spacing;
    leaf(token);
  }
  void literal(std::string_view text) {
    Token token;
    token.kind = TokenKind::kLiteral;
    token.text = text;
    leaf(token);
  }
  void open(Delimiter delimiter) {
    Token token;
    token.kind = TokenKind::kGroup;
    token.delimiter = delimiter;
    levels_.back() = tape_.size();
    tape_.push_back(Entry{Mark::kOpen, token});
    levels_.push_back(kNoSibling);
  }
  void close() {
    if (levels_.size() <= 1) return;
    levels_.pop_back();
    tape_.push_back(Entry{Mark::kClose, Token()});
  }
  // Made-up text lives in the built buffer's arena, as long as the tree.
  std::string_view store(const std::string& s) {
    return out_->tokens.arena().store(s);
  }

  void step(BuiltTree* out) {
    uint8_t op = next();
    uint8_t high = op >> 4;
    switch (op & 15) {
      case 0:
      case 1:
        ident(kTreeWords[next() % std::size(kTreeWords)]);
        break;
      case 2:
        ident(made_up_ident((high & 7) + 1, (high & 8) != 0));
        break;
      case 3:
        ident(valid_ident(bytes(length())));
        break;
      case 4:
        punct(kTreePuncts[next() % kTreePuncts.size()],
              (high & 1) != 0 ? Spacing::kJoint : Spacing::kAlone);
        break;
      case 5: {
        // `$crate` names no lifetime.
        std::string_view word = kTreeWords[next() % std::size(kTreeWords)];
        punct('\'', Spacing::kJoint);
        ident(word == "$crate" ? std::string_view("a") : word);
        break;
      }
      case 6:
        literal(integer_literal(high));
        break;
      case 7:
        literal(float_literal());
        break;
      case 8:
        literal(char_literal(high));
        break;
      case 9:
        literal(string_literal(high));
        break;
      case 10:
        literal(kTreeLiterals[next() % std::size(kTreeLiterals)]);
        break;
      case 11: {
        std::string_view text = bytes(length());
        if (text.empty()) break;
        if (!is_literal_text(text)) out->compiler_like = false;
        literal(text);
        break;
      }
      case 12:
        open(static_cast<Delimiter>(high & 3));
        break;
      case 13:
        close();
        break;
      case 14:
        repeat(size_t{next()} + 1);
        break;
      case 15:
        if ((high & 1) == 0) {
          auto delimiter = static_cast<Delimiter>((high >> 1) & 3);
          size_t count = (size_t{next()} + 1) * 4;
          for (size_t i = 0; i < count && tape_.size() < max_tokens_; ++i) {
            open(delimiter);
          }
        } else {
          wrap((high >> 1) + 1);
        }
        break;
    }
  }

  // Copies the previous sibling tree `count` more times.
  void repeat(size_t count) {
    size_t start = levels_.back();
    if (start == kNoSibling) return;
    size_t end = tree_end(start);
    for (size_t n = 0; n < count; ++n) {
      if (tape_.size() + (end - start) > max_tokens_) return;
      size_t copy = tape_.size();
      for (size_t i = start; i < end; ++i) tape_.push_back(tape_[i]);
      levels_.back() = copy;
    }
  }

  // Wraps the previous sibling tree in `count` invisible groups.
  void wrap(size_t count) {
    size_t start = levels_.back();
    if (start == kNoSibling) return;
    size_t end = tree_end(start);
    Entry opener{Mark::kOpen, Token()};
    opener.token.kind = TokenKind::kGroup;
    opener.token.delimiter = Delimiter::kNone;
    tape_.insert(tape_.begin() + static_cast<std::ptrdiff_t>(start), count,
                 opener);
    tape_.insert(tape_.begin() + static_cast<std::ptrdiff_t>(end + count),
                 count, Entry{Mark::kClose, Token()});
  }

  // One past the tree that starts at tape index `start`.
  size_t tree_end(size_t start) const {
    if (tape_[start].mark != Mark::kOpen) return start + 1;
    size_t depth = 0;
    size_t i = start;
    do {
      if (tape_[i].mark == Mark::kOpen) ++depth;
      if (tape_[i].mark == Mark::kClose) --depth;
      ++i;
    } while (depth > 0 && i < tape_.size());
    // An unclosed group runs to the end of the tape.
    return i;
  }

  void flatten(BuiltTree* out) {
    std::vector<uint32_t> open;
    for (const Entry& entry : tape_) {
      switch (entry.mark) {
        case Mark::kLeaf:
          out->tokens.push_leaf(entry.token);
          break;
        case Mark::kOpen:
          open.push_back(out->tokens.open_group(entry.token.delimiter,
                                                Span::call_site(), true));
          break;
        case Mark::kClose:
          if (open.empty()) break;
          out->tokens.close_group(open.back());
          open.pop_back();
          break;
      }
    }
    while (!open.empty()) {
      out->tokens.close_group(open.back());
      open.pop_back();
    }
    out->tokens.mark_all_as_input();
  }

  // ---- Made-up tokens, always valid.

  std::string_view made_up_ident(size_t length, bool raw) {
    static constexpr std::string_view kStart =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    static constexpr std::string_view kContinue =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
    static constexpr std::string_view kNonAscii[] = {"é", "ß", "Ω", "中",
                                                     "ñ", "ж", "α", "ŝ"};
    std::string s;
    for (size_t i = 0; i < length; ++i) {
      uint8_t b = next();
      if (b >= 0xf8) {
        s.append(kNonAscii[b & 7]);
      } else if (i == 0) {
        s.push_back(kStart[b % kStart.size()]);
      } else {
        s.push_back(kContinue[b % kContinue.size()]);
      }
    }
    return store(raw && tree_raw_allowed(s) ? "r#" + s : s);
  }

  // `text` as an identifier: every character that cannot stand in one
  // made `_`, a `_` in front of a leading digit, `$crate` and `r#` kept.
  std::string_view valid_ident(std::string_view text) {
    if (text == "$crate") return text;
    bool raw = text.size() > 2 && text.substr(0, 2) == "r#";
    if (raw) text.remove_prefix(2);
    std::string s;
    if (find_invalid_utf8(text) != std::string_view::npos) {
      static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyz_";
      for (char c : text) {
        s.push_back(kChars[static_cast<uint8_t>(c) % kChars.size()]);
      }
    } else {
      for (size_t at = 0; at < text.size();) {
        lex::Decoded d = lex::decode_at(text, at);
        bool start = s.empty();
        if (start && !lex::is_ident_start(d.value) &&
            lex::is_ident_continue(d.value)) {
          s.push_back('_');
          start = false;
        }
        bool ok = start ? lex::is_ident_start(d.value)
                        : lex::is_ident_continue(d.value);
        if (ok) {
          s.append(text.substr(at, d.size));
        } else {
          s.push_back('_');
        }
        at += d.size;
      }
    }
    if (s.empty()) s = "x";
    return store(raw && tree_raw_allowed(s) ? "r#" + s : s);
  }

  // Path keywords and `_` have no raw form.
  static bool tree_raw_allowed(const std::string& s) {
    return s != "_" && s != "self" && s != "Self" && s != "super" &&
           s != "crate";
  }

  std::string_view integer_literal(uint8_t high) {
    static constexpr std::string_view kPrefix[] = {"", "0x", "0o", "0b"};
    static constexpr std::string_view kDigits[] = {
        "0123456789", "0123456789abcdefABCDEF", "01234567", "01"};
    static constexpr std::string_view kSuffix[] = {
        "",     "",      "",   "",    "u8",  "u16", "u32",  "u64",
        "u128", "usize", "i8", "i16", "i32", "i64", "i128", "isize"};
    uint32_t base = high & 3;
    std::string s(kPrefix[base]);
    size_t count = (next() % 40) + 1;
    std::string_view digits = kDigits[base];
    for (size_t i = 0; i < count; ++i) {
      s.push_back(digits[next() % digits.size()]);
      if ((high & 8) != 0 && (next() & 3) == 0) s.push_back('_');
    }
    // A hexadecimal literal cannot carry an integer suffix after a digit
    // that reads as part of it; the suffix list has none starting a-f.
    s.append(kSuffix[next() % std::size(kSuffix)]);
    if ((high & 4) != 0) s.insert(0, "-");
    return store(s);
  }

  std::string_view float_literal() {
    static constexpr std::string_view kSuffix[] = {"", "", "f32", "f64"};
    uint8_t shape = next();
    std::string s = std::to_string(next());
    switch (shape & 3) {
      case 0:
        s += "." + std::to_string(next());
        break;
      case 1:
        s += "e" + std::to_string(next() % 40);
        break;
      case 2:
        s += "." + std::to_string(next()) + "E-" + std::to_string(next() % 9);
        break;
      case 3:
        s += ".0e+1";
        break;
    }
    s.append(kSuffix[(shape >> 2) & 3]);
    if ((shape & 0x80) != 0) s.insert(0, "-");
    return store(s);
  }

  // One character of a quoted literal's contents, escaped or not.
  // `byte`: ASCII only, `\x` up to 7f or ff, no `\u`.
  void quoted_char(std::string& s, uint8_t b, char quote, bool byte,
                   bool escapes) {
    static constexpr std::string_view kNonAscii[] = {"é", "中", "😀", "ß"};
    if (escapes) {
      switch (b % 8) {
        case 0:
          s += "\\n";
          return;
        case 1:
          s += "\\\\";
          return;
        case 2:
          s += quote == '"' ? "\\\"" : "\\'";
          return;
        case 3:
          s += "\\0";
          return;
        case 4:
          s += byte ? "\\xff" : "\\x7f";
          return;
        case 5:
          if (!byte) {
            s += "\\u{1F600}";
            return;
          }
          break;
        default:
          break;
      }
    }
    char c = static_cast<char>(0x20 + (b % 0x5f));
    if (!byte && b >= 0xf0) {
      s.append(kNonAscii[b & 3]);
      return;
    }
    if (c == '\\' || c == quote) c = 'q';
    s.push_back(c);
  }

  std::string_view char_literal(uint8_t high) {
    bool byte = (high & 1) != 0;
    std::string s = byte ? "b'" : "'";
    quoted_char(s, next(), '\'', byte, (high & 2) != 0);
    s.push_back('\'');
    return store(s);
  }

  std::string_view string_literal(uint8_t high) {
    // Plain, byte and C strings, each cooked or raw; two kinds twice.
    static constexpr std::string_view kPrefix[] = {"",  "b",  "c",  "",
                                                   "r", "br", "cr", "r"};
    uint32_t kind = high & 7;
    bool raw = kind >= 4;
    bool byte = kind == 1 || kind == 5;
    bool c_string = kind == 2 || kind == 6;
    bool escapes = (high & 8) != 0 && !raw;
    size_t hashes = raw ? next() % 4 : 0;
    std::string s(kPrefix[kind]);
    s.append(hashes, '#');
    s.push_back('"');
    size_t count = next() % 24;
    for (size_t i = 0; i < count; ++i) {
      uint8_t b = next();
      if (raw) {
        char c = static_cast<char>(0x20 + (b % 0x5f));
        // A quote would end a raw string without hashes early.
        if (c == '"') c = 'q';
        s.push_back(c);
      } else {
        quoted_char(s, b, '"', byte, escapes);
      }
      // C strings hold no NUL.
      if (c_string && s.size() >= 2 && s.substr(s.size() - 2) == "\\0") {
        s.back() = 'n';
      }
    }
    s.push_back('"');
    s.append(hashes, '#');
    if ((next() & 7) == 0) s.append("suffix");
    return store(s);
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  uint32_t max_tokens_;
  std::vector<Entry> tape_;
  // Per open group (and the top level): the tape index of its last
  // finished child tree, for repeating and wrapping.
  std::vector<size_t> levels_;
  BuiltTree* out_ = nullptr;
};

// Writes `tokens` as a token-tree program that builds them again: words and
// listed literals by index, everything else as text.
inline std::vector<uint8_t> tree_program_of(const TokenBuffer& tokens) {
  std::vector<uint8_t> out;
  auto put_text = [&out](uint8_t op, std::string_view text) {
    out.push_back(op);
    size_t n = text.size() > 0x7fff ? 0x7fff : text.size();
    if (n < 0x80) {
      out.push_back(static_cast<uint8_t>(n));
    } else {
      out.push_back(static_cast<uint8_t>(0x80 | (n >> 8)));
      out.push_back(static_cast<uint8_t>(n & 0xff));
    }
    out.insert(out.end(), text.begin(), text.begin() + n);
  };
  auto index_of = [](auto& list, std::string_view text) -> int {
    for (size_t i = 0; i < std::size(list); ++i) {
      if (list[i] == text) return static_cast<int>(i);
    }
    return -1;
  };
  std::vector<uint32_t> ends;
  for (uint32_t i = 0; i < tokens.size(); ++i) {
    while (!ends.empty() && ends.back() == i) {
      out.push_back(13);
      ends.pop_back();
    }
    const Token& token = tokens[i];
    switch (token.kind) {
      case TokenKind::kIdent: {
        int word = index_of(kTreeWords, token.text);
        if (word >= 0) {
          out.push_back(0);
          out.push_back(static_cast<uint8_t>(word));
        } else {
          put_text(3, token.text);
        }
        break;
      }
      case TokenKind::kPunct:
        out.push_back(token.spacing == Spacing::kJoint ? 0x14 : 0x04);
        out.push_back(static_cast<uint8_t>(kTreePuncts.find(token.punct)));
        break;
      case TokenKind::kLiteral: {
        int listed = index_of(kTreeLiterals, token.text);
        if (listed >= 0) {
          out.push_back(10);
          out.push_back(static_cast<uint8_t>(listed));
        } else {
          put_text(11, token.text);
        }
        break;
      }
      case TokenKind::kGroup:
        out.push_back(static_cast<uint8_t>(
            12 | (static_cast<int>(token.delimiter) << 4)));
        ends.push_back(token.end);
        break;
    }
  }
  while (!ends.empty()) {
    out.push_back(13);
    ends.pop_back();
  }
  return out;
}

}  // namespace trelmo::fuzz

#endif  // TRELMO_TESTS_FUZZ_TOKEN_TREE_H_
