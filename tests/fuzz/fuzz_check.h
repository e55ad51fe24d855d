// What every fuzz target checks of a derive call beyond not crashing, with
// the call made through the same wire buffers and C entry point as the
// compiler's: the answer decodes (an input of another version's as the
// error naming both versions), every copy and span refers to an input
// token that exists, every new identifier and literal is one the compiler
// accepts, paths into `core` and the trait library start at the root, and
// the core never answers with an internal error; and every struct, enum and
// union it declares parses again (reparse.h).
#ifndef TRELMO_TESTS_FUZZ_FUZZ_CHECK_H_
#define TRELMO_TESTS_FUZZ_FUZZ_CHECK_H_

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "base/diagnostic.h"
#include "frontend/entry.h"
#include "frontend/ffi.h"
#include "lexer/lexer_chars.h"
#include "reparse.h"
#include "standalone/printer.h"
#include "standalone/wire_peer.h"
#include "token_validity.h"
#include "wire/wire.h"

namespace trelmo::fuzz {

[[noreturn]] inline void fuzz_fail(DeriveKind derive, std::string_view what,
                                   std::string_view detail = {}) {
  std::string_view name = derive_name(derive);
  std::fprintf(stderr, "derive %.*s: %.*s %.*s\n",
               static_cast<int>(name.size()), name.data(),
               static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// Whether the output entry before `i` and the one before that are `::`.
inline bool fuzz_after_path_sep(const TokenStream& out, uint32_t i) {
  if (i < 2) return false;
  const OutToken& first = out[i - 2];
  const OutToken& second = out[i - 1];
  return first.kind == OutKind::kPunct && first.punct == ':' &&
         first.spacing == Spacing::kJoint && second.kind == OutKind::kPunct &&
         second.punct == ':';
}

// `malformed_ok`: the input buffer was malformed on purpose, so an internal
// error is the right answer.
inline void check_output(DeriveKind derive, const TokenStream& out, bool strict,
                         bool malformed_ok) {
  for (uint32_t i = 0; i < out.size(); ++i) {
    const OutToken& token = out[i];
    std::string_view text = out.text(token);
    if (!malformed_ok && token.kind == OutKind::kLiteral &&
        text.substr(0, 18) == "\"internal error in") {
      fuzz_fail(derive, "answered with an internal error:", text);
    }
    // Checks of what the core makes from the input's text hold only for
    // input the compiler could have handed over.
    if (!strict) continue;
    if (token.kind == OutKind::kIdent && !is_ident_text(text)) {
      fuzz_fail(derive, "made an invalid identifier:", text);
    }
    if (token.kind == OutKind::kLiteral && !is_literal_text(text)) {
      fuzz_fail(derive, "made an invalid literal:", text);
    }
    // Emitted paths name `core` and the default crate path from the root,
    // so that a user's module of the same name cannot capture them.
    // (`#[trelmo(crate = ...)]` on a generated type names the attribute.)
    bool attribute_name = i > 0 && out[i - 1].kind == OutKind::kGroup &&
                          out[i - 1].delimiter == Delimiter::kBracket;
    if (token.kind == OutKind::kIdent && token.span.is_call_site() &&
        (text == "core" || text == "trelmo") && !attribute_name &&
        !fuzz_after_path_sep(out, i)) {
      fuzz_fail(derive, "emitted a relative path to", text);
    }
  }
}

// Runs `derive` over an encoded input through the C entry point, and checks
// the answer. `input` is the decoded input (null when it does not decode).
inline void check_derive(DeriveKind derive, const std::vector<uint8_t>& wire,
                         const TokenBuffer* input, bool strict,
                         bool malformed_ok = false) {
  uint32_t input_size = input != nullptr ? input->size() : 0;
  uint8_t* answer = nullptr;
  size_t answer_size = 0;
  int status = trelmo_expand(static_cast<uint32_t>(derive), wire.data(),
                             wire.size(), &answer, &answer_size);
  if (status != TRELMO_EXPAND_OK || answer == nullptr) {
    fuzz_fail(derive, "gave no answer");
  }
  // An input without a header is answered as the first format's bridge
  // reads answers: this version's, without the header.
  Vec<uint8_t> bytes;
  if (wire_input_version(wire.data(), wire.size()) == kWireNoVersion) {
    encode_header(kWireAnswerMark, kWireFormatVersion, &bytes);
  }
  bytes.append(answer, answer + answer_size);
  trelmo_free_output(answer, answer_size);
  Result<TokenStream> decoded =
      decode_output(bytes.data(), bytes.size(), input_size);
  if (!decoded.ok()) {
    fuzz_fail(derive, "answer does not decode:", decoded.error().first_text());
  }
  // Input of another version is never read: its answer is the one error
  // naming both versions.
  if (wire_input_version(wire.data(), wire.size()) != kWireFormatVersion) {
    const TokenStream& out = decoded.value();
    const StringView pattern = diagnostic_text(Diag::kWireVersionMismatch);
    const StringView fixed = pattern.substr(0, pattern.find("{}"));
    if (out.size() != 9 || out.text(out[8]).substr(1, fixed.size()) != fixed) {
      fuzz_fail(derive, "read an input of another version");
    }
  }
  check_output(derive, decoded.value(), strict, malformed_ok);
  if (strict && input != nullptr) {
    TokenBuffer flat = reparse_flatten(decoded.value(), *input);
    TokenRange bad;
    if (!reparse_declarations(flat, &bad)) {
      fuzz_fail(derive, "declared an item that does not parse:",
                print_range(flat, bad).view());
    }
  }
}

// Checks that a tree meant to be compiler-like is: a fault of the fuzz
// target's own generator otherwise.
inline void check_input(const TokenBuffer& input) {
  for (uint32_t i = 0; i < input.size(); ++i) {
    const Token& token = input[i];
    bool ok = token.kind == TokenKind::kIdent     ? is_ident_text(token.text)
              : token.kind == TokenKind::kLiteral ? is_literal_text(token.text)
                                                  : true;
    if (!ok) {
      std::fprintf(stderr, "generated an invalid token: %.*s\n",
                   static_cast<int>(token.text.size()), token.text.data());
      std::abort();
    }
  }
}

// The largest inputs a run tried, printed when the fuzzer exits.
struct FuzzStats {
  uint32_t max_tokens = 0;
  uint32_t max_depth = 0;

  static FuzzStats& get() {
    static FuzzStats stats;
    return stats;
  }
  static void print() {
    // A parent of -fork workers runs no input itself.
    if (get().max_tokens == 0) return;
    std::fprintf(stderr, "largest input: %u tokens; deepest: %u groups\n",
                 get().max_tokens, get().max_depth);
  }
  // Registers the report; call from LLVMFuzzerInitialize.
  static void report_at_exit() { std::atexit(&FuzzStats::print); }

  void record(const TokenBuffer& input) {
    if (input.size() > max_tokens) max_tokens = input.size();
    std::vector<uint32_t> ends;
    for (uint32_t i = 0; i < input.size(); ++i) {
      while (!ends.empty() && ends.back() <= i) ends.pop_back();
      if (input[i].kind == TokenKind::kGroup) ends.push_back(input[i].end);
      if (ends.size() > max_depth) {
        max_depth = static_cast<uint32_t>(ends.size());
      }
    }
  }
};

// Every derive over `input`. `strict`: the input is one the compiler could
// hand over, so the output's new tokens are checked too.
inline void run_every_derive(const TokenBuffer& input, bool strict) {
  FuzzStats::get().record(input);
  if (strict) check_input(input);
  Vec<uint8_t> encoded;
  encode_input(input, &encoded);
  const std::vector<uint8_t> wire(encoded.begin(), encoded.end());
  // Text that is not UTF-8 makes the buffer malformed: the compiler never
  // hands such text over, and the core refuses it as a whole.
  bool malformed = false;
  for (uint32_t i = 0; i < input.size(); ++i) {
    if (find_invalid_utf8(input[i].text) != std::string_view::npos) {
      malformed = true;
    }
  }
  for (uint32_t d = 0; d < kDeriveCount; ++d) {
    check_derive(static_cast<DeriveKind>(d), wire, &input, strict, malformed);
  }
}

}  // namespace trelmo::fuzz

#endif  // TRELMO_TESTS_FUZZ_FUZZ_CHECK_H_
