// fuzz_seeds: makes the fuzz targets' seed inputs from test fixtures, and
// the token-tree target's dictionary.
//
//   fuzz_seeds seeds OUT_DIR FILE...   every struct, enum and union in the
//       files (Rust sources; of a golden file, its input), `#[derive]`
//       attributes dropped, as it reaches a derive: OUT_DIR/source/*.rs
//       (text), OUT_DIR/token_tree/*.tree (token-tree programs) and
//       OUT_DIR/wire/*.wire (a derive number and the input buffer).
//   fuzz_seeds dict                    the dictionary of the token-tree
//       target on standard output: common declaration pieces as programs.
//
// Every program is read back and must build the tokens it was made from.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/entry.h"
#include "lexer/lexer.h"
#include "standalone/string_view_io.h"
#include "standalone/wire_peer.h"
#include "support/golden_file.h"
#include "token_tree.h"

namespace {

using trelmo::Lexed;
using trelmo::Token;
using trelmo::TokenBuffer;
using trelmo::TokenKind;

bool seeds_is_ident(const TokenBuffer& tokens, uint32_t i,
                    std::string_view text) {
  return i < tokens.size() && tokens[i].kind == TokenKind::kIdent &&
         tokens[i].text == text;
}

bool seeds_is_punct(const TokenBuffer& tokens, uint32_t i, char c) {
  return i < tokens.size() && tokens[i].kind == TokenKind::kPunct &&
         tokens[i].punct == c;
}

// The index of the parent group of every token (tokens.size() at the top).
std::vector<uint32_t> seeds_parents(const TokenBuffer& tokens) {
  std::vector<uint32_t> parent(tokens.size(), tokens.size());
  std::vector<uint32_t> open;
  for (uint32_t i = 0; i < tokens.size(); ++i) {
    while (!open.empty() && tokens[open.back()].end <= i) open.pop_back();
    if (!open.empty()) parent[i] = open.back();
    if (tokens[i].kind == TokenKind::kGroup) open.push_back(i);
  }
  return parent;
}

// The previous sibling of `i`, or `i` itself when there is none.
uint32_t seeds_previous_sibling(const TokenBuffer& tokens,
                                const std::vector<uint32_t>& parent,
                                uint32_t i) {
  uint32_t first = parent[i] == tokens.size() ? 0 : parent[i] + 1;
  uint32_t previous = i;
  for (uint32_t j = first; j < i; j = tokens[j].end) previous = j;
  return previous;
}

// The item declarations of a lexed file, as the source text a derive sees.
std::vector<std::string> seeds_items(const Lexed& lexed) {
  const TokenBuffer& tokens = lexed.tokens;
  std::string_view source = lexed.map.source;
  std::vector<uint32_t> parent = seeds_parents(tokens);
  std::vector<std::string> items;
  for (uint32_t k = 0; k < tokens.size(); ++k) {
    bool keyword = seeds_is_ident(tokens, k, "struct") ||
                   seeds_is_ident(tokens, k, "enum") ||
                   seeds_is_ident(tokens, k, "union");
    if (!keyword || k + 1 >= tokens.size() ||
        tokens[k + 1].kind != TokenKind::kIdent || parent[k + 1] != parent[k]) {
      continue;
    }
    uint32_t end_limit =
        parent[k] == tokens.size() ? tokens.size() : tokens[parent[k]].end;
    // The end: after the body's braces, or after `;`.
    uint32_t end = k + 2;
    bool found = false;
    while (end < end_limit) {
      const Token& t = tokens[end];
      if (t.kind == TokenKind::kGroup &&
          t.delimiter == trelmo::Delimiter::kBrace) {
        end = t.end;
        found = true;
        break;
      }
      if (seeds_is_punct(tokens, end, ';')) {
        ++end;
        found = true;
        break;
      }
      end = t.end;
    }
    if (!found) continue;
    // The start: visibility, then outer attributes, walking back.
    uint32_t start = k;
    uint32_t p = seeds_previous_sibling(tokens, parent, start);
    if (p != start && tokens[p].kind == TokenKind::kGroup &&
        tokens[p].delimiter == trelmo::Delimiter::kParenthesis) {
      uint32_t q = seeds_previous_sibling(tokens, parent, p);
      if (q != p && seeds_is_ident(tokens, q, "pub")) {
        start = q;
      }
    } else if (p != start && seeds_is_ident(tokens, p, "pub")) {
      start = p;
    }
    std::vector<uint32_t> attrs;
    for (;;) {
      uint32_t bracket = seeds_previous_sibling(tokens, parent, start);
      if (bracket == start || tokens[bracket].kind != TokenKind::kGroup ||
          tokens[bracket].delimiter != trelmo::Delimiter::kBracket) {
        break;
      }
      uint32_t hash = seeds_previous_sibling(tokens, parent, bracket);
      if (hash == bracket || !seeds_is_punct(tokens, hash, '#')) break;
      attrs.insert(attrs.begin(), hash);
      start = hash;
    }
    std::string text;
    for (uint32_t hash : attrs) {
      // The compiler hands a derive its item without `#[derive]`.
      if (seeds_is_ident(tokens, hash + 2, "derive")) continue;
      uint32_t bracket = hash + 1;
      text.append(
          source.substr(lexed.map.start[hash],
                        lexed.map.close[bracket] + 1 - lexed.map.start[hash]));
      text.push_back('\n');
    }
    uint32_t body_start = attrs.empty() ? start : tokens[attrs.back() + 1].end;
    uint32_t last = end - 1;
    // The last token of the item: its closing brace or `;`; a group's
    // closer ends at map.close.
    uint32_t owner = last;
    while (parent[owner] != parent[k]) owner = parent[owner];
    uint32_t stop = tokens[owner].kind == TokenKind::kGroup
                        ? lexed.map.close[owner] + 1
                        : lexed.map.start[owner] + 1;
    text.append(source.substr(lexed.map.start[body_start],
                              stop - lexed.map.start[body_start]));
    text.push_back('\n');
    items.push_back(text);
  }
  return items;
}

bool seeds_same_tokens(const TokenBuffer& a, const TokenBuffer& b) {
  if (a.size() != b.size()) return false;
  for (uint32_t i = 0; i < a.size(); ++i) {
    const Token& x = a[i];
    const Token& y = b[i];
    if (x.kind != y.kind || x.end != y.end) return false;
    if (x.kind == TokenKind::kGroup && x.delimiter != y.delimiter) {
      return false;
    }
    if (x.kind == TokenKind::kPunct &&
        (x.punct != y.punct || x.spacing != y.spacing)) {
      return false;
    }
    if ((x.kind == TokenKind::kIdent || x.kind == TokenKind::kLiteral) &&
        x.text != y.text) {
      return false;
    }
  }
  return true;
}

// The token-tree program of `tokens`, checked to build them again.
bool seeds_program(const TokenBuffer& tokens, std::vector<uint8_t>* program) {
  *program = trelmo::fuzz::tree_program_of(tokens);
  trelmo::fuzz::BuiltTree tree;
  trelmo::fuzz::TreeProgram(program->data(), program->size(), 1U << 30)
      .build(&tree);
  return seeds_same_tokens(tokens, tree.tokens);
}

bool seeds_write(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

int seeds_main(const std::string& out_dir, int argc, char** argv) {
  int count = 0;
  for (int a = 0; a < argc; ++a) {
    std::ifstream in(argv[a], std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)),
                     std::istreambuf_iterator<char>());
    // A golden file's expansion is no fixture: only its input is.
    std::string text = trelmo::testing::split_golden(file).input;
    Lexed lexed;
    trelmo::LexError error;
    if (!trelmo::lex_source(text, &lexed, &error)) {
      std::cerr << argv[a] << ": does not lex: " << error.message.view()
                << "\n";
      return 1;
    }
    for (const std::string& item : seeds_items(lexed)) {
      Lexed item_tokens;
      if (!trelmo::lex_source(item, &item_tokens, &error)) {
        std::cerr << argv[a] << ": an item does not lex:\n" << item;
        return 1;
      }
      std::vector<uint8_t> program;
      if (!seeds_program(item_tokens.tokens, &program)) {
        std::cerr << argv[a] << ": program does not build the item:\n" << item;
        return 1;
      }
      trelmo::Vec<uint8_t> wire;
      // Which derive the wire target runs: spread over all nine.
      wire.push_back(static_cast<uint8_t>(count % trelmo::kDeriveCount));
      trelmo::encode_input(item_tokens.tokens, &wire);
      std::string name = "seed" + std::to_string(count++);
      if (!seeds_write(out_dir + "/source/" + name + ".rs", item.data(),
                       item.size()) ||
          !seeds_write(out_dir + "/token_tree/" + name + ".tree",
                       program.data(), program.size()) ||
          !seeds_write(out_dir + "/wire/" + name + ".wire", wire.data(),
                       wire.size())) {
        std::cerr << "cannot write into " << out_dir << "\n";
        return 1;
      }
    }
  }
  std::cerr << "fuzz_seeds: " << count << " items\n";
  return 0;
}

// Pieces of declarations the token-tree target should find whole.
constexpr std::string_view kDictPieces[] = {
    "#[repr(C)]",
    "#[repr(transparent)]",
    "#[repr(u8)]",
    "#[repr(C, u16)]",
    "#[repr(C, packed)]",
    "#[repr(packed(2))]",
    "#[repr(align(8))]",
    "#[repr(i128)]",
    "#[trelmo(crate = \"::trelmo\")]",
    "#[zeroable(bound = \"T: Copy\")]",
    "#[zeroable(bound = \"\")]",
    "#[transparent(u8)]",
    "#[doc = \"x\"]",
    "#[cfg(any())]",
    "struct S",
    "enum E",
    "union U",
    "pub(crate)",
    "a: u8,",
    "a: T,",
    "A = 1,",
    "A = -1,",
    "A(u8),",
    "A { a: u8 },",
    "<T>",
    "<'a, T: Copy, const N: usize>",
    "where T: Copy",
    "PhantomData<T>",
    "[u8; 4]",
    "$crate::x::Y",
    "::core::marker::PhantomData",
    "&'a u8",
};

int dict_main() {
  for (std::string_view piece : kDictPieces) {
    Lexed lexed;
    trelmo::LexError error;
    if (!trelmo::lex_source(piece, &lexed, &error)) {
      std::cerr << "does not lex: " << piece << "\n";
      return 1;
    }
    std::vector<uint8_t> program;
    if (!seeds_program(lexed.tokens, &program)) {
      std::cerr << "program does not build: " << piece << "\n";
      return 1;
    }
    // The closing marks at the end would only close what the fuzzer opened
    // around the piece; a group inside keeps its own.
    std::cout << "# " << piece << "\n\"";
    for (uint8_t b : program) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      std::cout << hex;
    }
    std::cout << "\"\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "seeds" && argc > 2) {
    return seeds_main(argv[2], argc - 3, argv + 3);
  }
  if (mode == "dict" && argc == 2) return dict_main();
  std::cerr << "usage: fuzz_seeds seeds OUT_DIR FILE... | fuzz_seeds dict\n";
  return 2;
}
