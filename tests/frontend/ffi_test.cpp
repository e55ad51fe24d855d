// The C surface: it answers every call with an output buffer, turns bad
// buffers and failures inside the core into compile errors at the call site,
// and lets no exception out, not even when memory runs out at any point.
#include "frontend/ffi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/entry.h"
#include "lexer/lexer.h"
#include "standalone/string_view_io.h"
#include "standalone/wire_peer.h"
#include "support/failing_allocation.h"
#include "support/wire_bytes.h"
#include "wire/wire.h"

namespace trelmo {
namespace {

using testing::Bytes;
using testing::FailingAllocation;
using testing::with_header;

struct Answer {
  int status = -1;
  Bytes bytes;
};

Answer expand(uint32_t derive, const uint8_t* input, size_t input_len) {
  uint8_t* output = nullptr;
  size_t output_len = 0;
  Answer answer;
  answer.status = trelmo_expand(derive, input, input_len, &output, &output_len);
  if (output != nullptr) {
    answer.bytes.assign(output, output + output_len);
    trelmo_free_output(output, output_len);
  }
  return answer;
}

Answer expand(uint32_t derive, const Bytes& input) {
  return expand(derive, input.data(), input.size());
}

// The single message of a compile-error answer, its tokens all at the call
// site; empty when the answer is anything else.
std::string internal_error_message(const Bytes& bytes) {
  Result<TokenStream> decoded = decode_output(bytes.data(), bytes.size(), 0);
  if (!decoded.ok()) {
    return "undecodable: " + std::string(decoded.error().first_text());
  }
  const TokenStream& out = decoded.value();
  if (out.size() != 9 || out.text(out[5]) != "compile_error") return {};
  for (uint32_t i = 0; i < out.size(); ++i) {
    if (!out[i].span.is_call_site()) return {};
  }
  return std::string(out.text(out[8]));
}

Bytes encoded_input(const TokenBuffer& tokens) {
  Vec<uint8_t> bytes;
  encode_input(tokens, &bytes);
  return Bytes(bytes.begin(), bytes.end());
}

Bytes empty_input() { return encoded_input(TokenBuffer()); }

TEST(FfiTest, RefusesNullOutputPointers) {
  uint8_t* output = nullptr;
  size_t output_len = 0;
  Bytes input = empty_input();
  EXPECT_EQ(trelmo_expand(0, input.data(), input.size(), nullptr, &output_len),
            TRELMO_EXPAND_BAD_ARGUMENTS);
  EXPECT_EQ(trelmo_expand(0, input.data(), input.size(), &output, nullptr),
            TRELMO_EXPAND_BAD_ARGUMENTS);
  trelmo_free_output(nullptr, 0);
}

TEST(FfiTest, BadCallsAreInternalErrorsAtTheCallSite) {
  struct Case {
    const char* name;
    uint32_t derive;
    Bytes input;
    bool null_input;
    const char* message;
  };
  const Case cases[] = {
      {"malformed input", 0, with_header(kWireInputMark, {1, 0, 0, 0, 9}),
       false,
       "\"internal error in trelmo-derive: malformed input buffer: "
       "truncated\""},
      {"unknown derive", kDeriveCount, empty_input(), false,
       "\"internal error in trelmo-derive: unknown derive number 9\""},
      {"unknown derive with a known option",
       kDeriveCount | TRELMO_EXPAND_COMPACT_CHECKS, empty_input(), false,
       "\"internal error in trelmo-derive: unknown derive number 9\""},
      {"every bit set", 0xffffffffu, empty_input(), false,
       "\"internal error in trelmo-derive: unknown derive number 255\""},
      {"unknown option", (1u << 9) | 2, empty_input(), false,
       "\"internal error in trelmo-derive: unknown option bits 512\""},
      {"unknown option beside a known one",
       (1u << 31) | TRELMO_EXPAND_COMPACT_CHECKS, empty_input(), false,
       "\"internal error in trelmo-derive: unknown option bits "
       "2147483648\""},
      {"null input with a length", 0, Bytes(4), true,
       "\"internal error in trelmo-derive: no input buffer\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer answer = c.null_input ? expand(c.derive, nullptr, c.input.size())
                                 : expand(c.derive, c.input);
    ASSERT_EQ(answer.status, TRELMO_EXPAND_OK);
    EXPECT_EQ(internal_error_message(answer.bytes), c.message);
  }
}

// A bridge of another version gets the error naming both versions, not an
// internal error, whatever it asks for: the version decides how the rest of
// the call reads. Its answer has this core's header, which such a bridge
// checks before anything else.
TEST(FfiTest, AnswersABridgeOfAnotherVersionNamingBoth) {
  const Bytes later = with_header(kWireInputMark, {0, 0, 0, 0}, 2);
  const std::string message =
      "\"" +
      std::string(diagnostic_message(Diag::kWireVersionMismatch,
                                     "wire format version 2",
                                     "wire format version 1")
                      .view()) +
      "\"";
  for (uint32_t derive : {0u, kDeriveCount, 0xffffffffu}) {
    SCOPED_TRACE(derive);
    Answer answer = expand(derive, later);
    ASSERT_EQ(answer.status, TRELMO_EXPAND_OK);
    EXPECT_EQ(internal_error_message(answer.bytes), message);
  }
}

// A bridge of the first format writes no header and reads answers without
// one: it is answered in its own layout, which is this version's body, so
// that it shows the error instead of an undecodable answer.
TEST(FfiTest, AnswersABridgeWithoutVersionsInItsOwnLayout) {
  Answer answer = expand(0, Bytes{0, 0, 0, 0});
  ASSERT_EQ(answer.status, TRELMO_EXPAND_OK);
  ASSERT_GE(answer.bytes.size(), 4u);
  EXPECT_FALSE(
      std::equal(kWireAnswerMark, kWireAnswerMark + 4, answer.bytes.begin()));
  EXPECT_EQ(
      internal_error_message(with_header(kWireAnswerMark, answer.bytes)),
      "\"" +
          std::string(diagnostic_message(Diag::kWireVersionMismatch,
                                         "the wire format from before versions",
                                         "wire format version 1")
                          .view()) +
          "\"");
}

// The surface gives exactly what the entry point gives, with the options
// its bits ask for.
TEST(FfiTest, AnswersAsTheEntryPointDoes) {
  const char* source = "#[repr(C)] struct S<T> { a: u32, b: T }";
  Lexed lexed;
  LexError error;
  ASSERT_TRUE(lex_source(source, &lexed, &error));
  const Bytes input = encoded_input(lexed.tokens);
  for (bool compact : {false, true}) {
    DeriveOptions options;
    options.compact_checks = compact;
    uint32_t option_bits = compact ? TRELMO_EXPAND_COMPACT_CHECKS : 0;
    for (uint32_t derive = 0; derive < kDeriveCount; ++derive) {
      SCOPED_TRACE(::testing::Message()
                   << derive << (compact ? " compact" : ""));
      Answer answer = expand(derive | option_bits, input);
      ASSERT_EQ(answer.status, TRELMO_EXPAND_OK);
      Result<TokenStream> decoded = decode_output(
          answer.bytes.data(), answer.bytes.size(), lexed.tokens.size());
      ASSERT_TRUE(decoded.ok()) << decoded.error().first_text();
      TokenStream direct = answer_tokens(
          run_derive(static_cast<DeriveKind>(derive), lexed.tokens, options));
      Vec<uint8_t> direct_bytes;
      encode_output(direct, &direct_bytes);
      EXPECT_EQ(answer.bytes, Bytes(direct_bytes.begin(), direct_bytes.end()));
    }
  }
}

// Whichever allocation fails, the call returns: with the derive's answer,
// with an "out of memory" error at the call site when memory comes back, or
// with no answer when it does not. Sanitizer builds also check that nothing
// leaks on the way out.
TEST(FfiTest, SurvivesRunningOutOfMemoryAnywhere) {
  const char* source =
      "#[trelmo(crate = \"::x\")] #[repr(C)] struct S<'a, T: Copy> "
      "where T: Clone { a: &'a u32, b: [T; 2] }";
  Lexed lexed;
  LexError error;
  ASSERT_TRUE(lex_source(source, &lexed, &error));
  const Bytes input = encoded_input(lexed.tokens);
  const auto derive = static_cast<uint32_t>(DeriveKind::AnyBitPattern);
  const Bytes full = expand(derive, input).bytes;

  for (bool forever : {false, true}) {
    SCOPED_TRACE(forever ? "memory stays out" : "memory comes back");
    bool completed = false;
    int failures = 0;
    for (int budget = 0; budget < 100000 && !completed; ++budget) {
      uint8_t* output = nullptr;
      size_t output_len = 0;
      FailingAllocation::fail_forever = forever;
      FailingAllocation::allocations_left = budget;
      int status = trelmo_expand(derive, input.data(), input.size(), &output,
                                 &output_len);
      FailingAllocation::allocations_left = -1;
      Bytes bytes;
      if (output != nullptr) bytes.assign(output, output + output_len);
      trelmo_free_output(output, output_len);
      if (status == TRELMO_EXPAND_OK && bytes == full) {
        completed = true;
        continue;
      }
      ++failures;
      if (forever) {
        ASSERT_EQ(status, TRELMO_EXPAND_NO_ANSWER) << budget;
        EXPECT_EQ(output, nullptr);
        continue;
      }
      ASSERT_EQ(status, TRELMO_EXPAND_OK) << budget;
      EXPECT_EQ(internal_error_message(bytes),
                "\"internal error in trelmo-derive: out of memory\"")
          << budget;
    }
    FailingAllocation::fail_forever = false;
    EXPECT_TRUE(completed);
    EXPECT_GT(failures, 10);
  }
}

}  // namespace
}  // namespace trelmo
