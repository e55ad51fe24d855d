// Re-parsing a derive's output with our own parser: every struct, enum and
// union it declares (the bits types, the twin enum and the assertion
// structs, at the top level or inside `const _` blocks) must be a
// declaration the parser accepts. The rest of an output (impls, consts,
// functions) is not a declaration our parser reads, so only its shape is
// checked: each item ends where it should.
#ifndef TRELMO_TESTS_FUZZ_REPARSE_H_
#define TRELMO_TESTS_FUZZ_REPARSE_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "parser/parser.h"
#include "tokens/token_buffer.h"
#include "tokens/token_stream.h"

namespace trelmo::fuzz {

// The output as one token buffer: copies become the input trees they name.
// Texts point into `out` and `input`, which must outlive the result.
inline TokenBuffer reparse_flatten(const TokenStream& out,
                                   const TokenBuffer& input) {
  TokenBuffer flat;
  // Open groups of the result with the output entry (or, inside a copy, the
  // input token) one past their last inner one.
  struct Open {
    uint32_t group;
    uint32_t end;
  };
  std::vector<Open> open_out;
  for (uint32_t i = 0; i < out.size(); ++i) {
    while (!open_out.empty() && open_out.back().end <= i) {
      flat.close_group(open_out.back().group);
      open_out.pop_back();
    }
    const OutToken& token = out[i];
    Token leaf;
    switch (token.kind) {
      case OutKind::kCopy: {
        std::vector<Open> open_in;
        const uint32_t stop = input[token.index].end;
        for (uint32_t k = token.index; k < stop; ++k) {
          while (!open_in.empty() && open_in.back().end <= k) {
            flat.close_group(open_in.back().group);
            open_in.pop_back();
          }
          if (input[k].kind == TokenKind::kGroup) {
            open_in.push_back(Open{
                flat.open_group(input[k].delimiter, Span::call_site(), true),
                input[k].end});
          } else {
            flat.push_leaf(input[k]);
          }
        }
        while (!open_in.empty()) {
          flat.close_group(open_in.back().group);
          open_in.pop_back();
        }
        continue;
      }
      case OutKind::kGroup:
        open_out.push_back(
            Open{flat.open_group(token.delimiter, Span::call_site(), true),
                 out.next(i)});
        continue;
      case OutKind::kIdent:
        leaf.kind = TokenKind::kIdent;
        leaf.text = out.text(token);
        break;
      case OutKind::kLiteral:
        leaf.kind = TokenKind::kLiteral;
        leaf.text = out.text(token);
        break;
      case OutKind::kPunct:
        leaf.kind = TokenKind::kPunct;
        leaf.punct = token.punct;
        leaf.spacing = token.spacing;
        break;
      case OutKind::kText:
        // A decoded answer holds the tokens its texts lex into.
        continue;
    }
    flat.push_leaf(leaf);
  }
  while (!open_out.empty()) {
    flat.close_group(open_out.back().group);
    open_out.pop_back();
  }
  flat.mark_all_as_input();
  return flat;
}

inline bool reparse_is(const TokenBuffer& b, uint32_t i, TokenKind kind,
                       StringView text) {
  return i < b.size() && b[i].kind == kind && b[i].text == text;
}

inline bool reparse_is_punct(const TokenBuffer& b, uint32_t i, char c) {
  return i < b.size() && b[i].kind == TokenKind::kPunct && b[i].punct == c;
}

// Whether the item [begin, end) of sibling trees is a struct, enum or union
// declaration: attributes, an optional visibility, then the keyword.
inline bool reparse_is_declaration(const TokenBuffer& b, uint32_t begin,
                                   uint32_t end) {
  uint32_t i = begin;
  while (i < end && reparse_is_punct(b, i, '#') && i + 1 < end) {
    i = b[i + 1].end;
  }
  if (reparse_is(b, i, TokenKind::kIdent, "pub")) {
    ++i;
    if (i < end && b[i].kind == TokenKind::kGroup &&
        b[i].delimiter == Delimiter::kParenthesis) {
      i = b[i].end;
    }
  }
  return i < end && (reparse_is(b, i, TokenKind::kIdent, "struct") ||
                     reparse_is(b, i, TokenKind::kIdent, "enum") ||
                     reparse_is(b, i, TokenKind::kIdent, "union"));
}

// A copy of the sibling trees [begin, end) as a buffer of its own.
inline TokenBuffer reparse_copy(const TokenBuffer& b, uint32_t begin,
                                uint32_t end) {
  TokenBuffer copy;
  std::vector<std::pair<uint32_t, uint32_t>> open;
  for (uint32_t k = begin; k < end; ++k) {
    while (!open.empty() && open.back().second <= k) {
      copy.close_group(open.back().first);
      open.pop_back();
    }
    if (b[k].kind == TokenKind::kGroup) {
      open.emplace_back(
          copy.open_group(b[k].delimiter, Span::call_site(), true), b[k].end);
    } else {
      copy.push_leaf(b[k]);
    }
  }
  while (!open.empty()) {
    copy.close_group(open.back().first);
    open.pop_back();
  }
  copy.mark_all_as_input();
  return copy;
}

// Splits the sibling trees of [begin, end) into items (each ends after a
// `;`, or after braces that no `;` follows) and gives the first declaration
// that does not parse, or nothing: `*bad` is its range.
inline bool reparse_level(const TokenBuffer& b, uint32_t begin, uint32_t end,
                          TokenRange* bad) {
  uint32_t item = begin;
  for (uint32_t i = begin; i < end; i = b[i].end) {
    bool brace = b[i].kind == TokenKind::kGroup &&
                 b[i].delimiter == Delimiter::kBrace &&
                 !reparse_is_punct(b, b[i].end, ';');
    if (!brace && !reparse_is_punct(b, i, ';')) continue;
    uint32_t stop = b[i].end;
    if (reparse_is_declaration(b, item, stop)) {
      TokenBuffer declaration = reparse_copy(b, item, stop);
      if (!parse_item(declaration).ok()) {
        *bad = TokenRange{item, stop};
        return false;
      }
    }
    item = stop;
  }
  return true;
}

// Checks every level of the flattened output: the top and each brace group.
inline bool reparse_declarations(const TokenBuffer& flat, TokenRange* bad) {
  if (!reparse_level(flat, 0, flat.size(), bad)) return false;
  for (uint32_t g = 0; g < flat.size(); ++g) {
    if (flat[g].kind == TokenKind::kGroup &&
        flat[g].delimiter == Delimiter::kBrace &&
        !reparse_level(flat, g + 1, flat[g].end, bad)) {
      return false;
    }
  }
  return true;
}

}  // namespace trelmo::fuzz

#endif  // TRELMO_TESTS_FUZZ_REPARSE_H_
