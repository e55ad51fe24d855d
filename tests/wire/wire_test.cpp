// The wire codec: both buffers survive a round trip, every kind of
// malformed buffer is refused without reading out of bounds, and a buffer
// of another version is refused with the error naming both versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/lexer.h"
#include "standalone/spelled_out.h"
#include "standalone/string_view_io.h"
#include "standalone/wire_peer.h"
#include "support/wire_bytes.h"

namespace trelmo {
namespace {

using testing::body_of;
using testing::Bytes;
using testing::with_header;

// The callers here pass string literals, whose characters last for the whole program, so the
// returned token cannot outlive its text even if it holds no more than the view.
Token leaf(TokenKind kind, std::string_view text) {
  Token token;
  token.kind = kind;
  token.text = text;
  return token;
}

// The character goes into `punct`, and `text` keeps its default. A two-character operator takes
// two calls: `::` is a joint colon followed by an alone one.
Token punct(char c, Spacing spacing) {
  Token token;
  token.kind = TokenKind::kPunct;
  token.punct = c;
  token.spacing = spacing;
  return token;
}

// `$crate :: r#match ( "a\"b" [ 'x' , ] ) { } «invisible: 1»` with groups
// nested, empty and last.
TokenBuffer sample_input() {
  // The tokens get indices 0 to 11 in push order, a group taking its index when it is opened: the
  // parenthesis is 4, the bracket 6, the brace 9 and the invisible group 10. Groups are closed
  // innermost first, so the bracket and the parenthesis both end at 9, the empty brace at 10 and
  // the invisible group at 12.
  TokenBuffer tokens;
  tokens.push_leaf(leaf(TokenKind::kIdent, "$crate"));
  tokens.push_leaf(punct(':', Spacing::kJoint));
  tokens.push_leaf(punct(':', Spacing::kAlone));
  tokens.push_leaf(leaf(TokenKind::kIdent, "r#match"));
  uint32_t paren = tokens.open_group(Delimiter::kParenthesis, Span(), true);
  tokens.push_leaf(leaf(TokenKind::kLiteral, "\"a\\\"b\""));
  uint32_t bracket = tokens.open_group(Delimiter::kBracket, Span(), true);
  tokens.push_leaf(leaf(TokenKind::kLiteral, "'x'"));
  tokens.push_leaf(punct(',', Spacing::kAlone));
  tokens.close_group(bracket);
  tokens.close_group(paren);
  uint32_t brace = tokens.open_group(Delimiter::kBrace, Span(), true);
  tokens.close_group(brace);
  uint32_t none = tokens.open_group(Delimiter::kNone, Span(), true);
  tokens.push_leaf(leaf(TokenKind::kLiteral, "1"));
  tokens.close_group(none);
  return tokens;
}

// Runs the encoder and moves its output into the vector type that the tests compare, copy and
// alter byte by byte.
Bytes encoded_input(const TokenBuffer& tokens) {
  Vec<uint8_t> bytes;
  encode_input(tokens, &bytes);
  return Bytes(bytes.begin(), bytes.end());
}

// Decoding is checked field by field and then by encoding the result again. The second check
// catches a difference in anything the encoder writes, even where the loop has no expectation for
// it.
TEST(WireInputTest, RoundTripKeepsEveryTokenAndMarksItAsInput) {
  TokenBuffer original = sample_input();
  Bytes bytes = encoded_input(original);
  Result<TokenBuffer> decoded = decode_input(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded.ok()) << decoded.error().first_text();
  const TokenBuffer& tokens = decoded.value();
  ASSERT_EQ(tokens.size(), original.size());
  for (uint32_t i = 0; i < tokens.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tokens[i].kind, original[i].kind);
    EXPECT_EQ(tokens[i].text, original[i].text);
    EXPECT_EQ(tokens[i].end, original[i].end);
    // The character and its spacing are compared for punctuation alone, and the delimiter for
    // groups alone, since another kind of token gives these fields no meaning.
    if (tokens[i].kind == TokenKind::kPunct) {
      EXPECT_EQ(tokens[i].punct, original[i].punct);
      EXPECT_EQ(tokens[i].spacing, original[i].spacing);
    }
    if (tokens[i].kind == TokenKind::kGroup) {
      EXPECT_EQ(tokens[i].delimiter, original[i].delimiter);
    }
    EXPECT_TRUE(tokens[i].from_input);
    // A decoded token is spanned at its own index, so a span in later output can name the input
    // token it came from.
    EXPECT_EQ(tokens[i].span, Span::of_token(i));
    // Text is viewed in place, not copied.
    if (!tokens[i].text.empty()) {
      // The view has to start inside the encoded buffer. It follows that `bytes` must stay alive
      // and unmodified for as long as the decoded tokens are used.
      auto* text = reinterpret_cast<const uint8_t*>(tokens[i].text.data());
      EXPECT_TRUE(text >= bytes.data() && text < bytes.data() + bytes.size());
    }
  }
  EXPECT_EQ(encoded_input(tokens), bytes);
}

// The item `# [ trelmo ( crate = "a::b" ) ]` with its string's value lexed
// after it: the value's tokens are spanned at the literal, are no input
// tokens, and stay out of the item's range.
TEST(WireInputTest, LexedStringsFollowTheItem) {
  Lexed lexed;
  LexError error;
  // The item lexes to eleven tokens, 0 to 10: `#`, the bracket, `trelmo`, the parenthesis, then
  // `crate`, `=`, the first string at 6, a comma, `crate`, `=` and the second string at 10. Tokens
  // lexed out of the strings start at 11.
  ASSERT_TRUE(
      lex_source("#[trelmo(crate = \"a::b\", crate = \"(\")]", &lexed, &error));
  const TokenBuffer& original = lexed.tokens;
  Bytes bytes = encoded_input(original);
  Result<TokenBuffer> decoded = decode_input(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded.ok()) << decoded.error().first_text();
  const TokenBuffer& tokens = decoded.value();
  // The range of the item ends at 11 although the buffer holds more tokens, so a walk over `all()`
  // does not run into the contents of the strings.
  EXPECT_EQ(tokens.all().end, 11u);
  const uint32_t literal = 6;
  ASSERT_EQ(tokens[literal].text, "\"a::b\"");
  const LexedString* path = tokens.lexed_string(literal);
  ASSERT_NE(path, nullptr);
  ASSERT_TRUE(path->lexed);
  ASSERT_EQ(path->tokens.begin, 11u);
  ASSERT_EQ(path->tokens.end, 15u);
  // The path `a::b` becomes four tokens, 11 to 14. The two colons are punctuation and have empty
  // text, hence the empty strings in the middle.
  const char* texts[] = {"a", "", "", "b"};
  for (uint32_t i = path->tokens.begin; i < path->tokens.end; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tokens[i].text, texts[i - path->tokens.begin]);
    EXPECT_FALSE(tokens[i].from_input);
    EXPECT_EQ(tokens[i].span, Span::of_token(literal));
  }
  // `"("` does not lex: recorded, without tokens.
  const LexedString* open = tokens.lexed_string(10);
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(open->lexed);
  EXPECT_TRUE(open->tokens.empty());
  // Token 3 is the parenthesis group. A token without a lexed string gives null, which differs
  // from a string that was recorded but did not lex.
  EXPECT_EQ(tokens.lexed_string(3), nullptr);
  EXPECT_EQ(encoded_input(tokens), bytes);
}

TEST(WireInputTest, EmptyStreamIsFine) {
  Bytes bytes = encoded_input(TokenBuffer());
  EXPECT_EQ(bytes, with_header(kWireInputMark, {0, 0, 0, 0}));
  Result<TokenBuffer> decoded = decode_input(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(decoded.value().size(), 0u);
}

// Shared by the input and output tests. `name` labels a failure, and `message` need only occur
// somewhere in the error text, so a case can give a fragment such as "overruns".
struct MalformedCase {
  const char* name;
  Bytes bytes;
  const char* message;
};

TEST(WireInputTest, RefusesMalformedBuffers) {
  const MalformedCase cases[] = {
      {"no count", {}, "truncated"},
      {"short count", {1, 0, 0}, "truncated"},
      {"count beyond the bytes", {2, 0, 0, 0, 1, ',', 0}, "truncated"},
      {"too many tokens", {1, 0, 0, 0x40, 1, ',', 0}, "too many tokens"},
      {"bad tag", {1, 0, 0, 0, 4, 0, 0}, "bad tag"},
      {"text length beyond the bytes",
       {1, 0, 0, 0, 0, 9, 0, 0, 0, 'a', 'b'},
       "truncated"},
      {"text length cut off", {1, 0, 0, 0, 0, 1, 0}, "truncated"},
      {"empty identifier", {1, 0, 0, 0, 0, 0, 0, 0, 0}, "empty token text"},
      {"empty literal", {1, 0, 0, 0, 2, 0, 0, 0, 0}, "empty token text"},
      {"literal not UTF-8",
       {1, 0, 0, 0, 2, 3, 0, 0, 0, '"', 0xa5, '"'},
       "not UTF-8"},
      {"identifier cut inside a character",
       {1, 0, 0, 0, 0, 2, 0, 0, 0, 'a', 0xc3},
       "not UTF-8"},
      {"letter as punctuation", {1, 0, 0, 0, 1, 'a', 0}, "bad punctuation"},
      {"delimiter as punctuation", {1, 0, 0, 0, 1, '(', 0}, "bad punctuation"},
      {"bad spacing", {1, 0, 0, 0, 1, ',', 2}, "bad spacing"},
      {"punctuation cut off", {1, 0, 0, 0, 1, ','}, "truncated"},
      {"bad delimiter", {1, 0, 0, 0, 3, 4, 0, 0, 0, 0}, "bad delimiter"},
      {"group beyond the count",
       {2, 0, 0, 0, 3, 0, 2, 0, 0, 0, 1, ',', 0},
       "overruns"},
      {"huge group count",
       {1, 0, 0, 0, 3, 0, 0xff, 0xff, 0xff, 0xff},
       "overruns"},
      // ( ( , ) , ) written with the inner group claiming both commas.
      {"nested group beyond its parent",
       {4, 0, 0, 0, 3, 0, 2, 0, 0, 0, 3, 0, 2, 0, 0, 0, 1, ',', 0, 1, ',', 0},
       "overruns"},
      {"strings cut off", {1, 0, 0, 0, 1, ',', 0, 0}, "truncated"},
      {"trailing bytes",
       {1, 0, 0, 0, 1, ',', 0, 0, 0, 0, 0, 0},
       "trailing bytes"},
      // The item `"x"` and one string entry for its literal.
      {"string count beyond the bytes",
       {1, 0, 0, 0, 2, 3, 0, 0, 0, '"', 'x', '"', 2, 0, 0, 0, 0, 0, 0, 0, 0},
       "truncated"},
      {"string of no token",
       {1, 0, 0, 0, 2, 3, 0, 0, 0, '"', 'x', '"', 1, 0, 0, 0, 1, 0, 0, 0, 0},
       "bad lexed string"},
      {"string of a punctuation",
       {1, 0, 0, 0, 1, ',', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
       "bad lexed string"},
      {"string twice",
       {1, 0, 0, 0, 2, 3, 0, 0, 0, '"', 'x', '"', 2,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0,   0,   0},
       "bad lexed string"},
      {"bad lexed flag",
       {1, 0, 0, 0, 2, 3, 0, 0, 0, '"', 'x', '"', 1, 0, 0, 0, 0, 0, 0, 0, 2},
       "bad lexed string"},
      {"string tokens cut off",
       {1, 0, 0, 0, 2, 3, 0, 0, 0, '"', 'x', '"', 1,  0,
        0, 0, 0, 0, 0, 0, 1, 1, 0, 0,   0,   1,   ','},
       "truncated"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = with_header(kWireInputMark, c.bytes);
    Result<TokenBuffer> decoded = decode_input(bytes.data(), bytes.size());
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(std::string(decoded.error().first_text()).find(c.message),
              std::string::npos)
        << decoded.error().first_text();
    EXPECT_TRUE(decoded.error().messages()[0].start.is_call_site());
  }
}

// The sizes run from zero to one byte short of the whole, so cuts fall inside counts, tags,
// lengths and text as well as between tokens. This holds only while the last bytes are required
// too: a decoder that treated the final string count as optional would accept a prefix.
TEST(WireInputTest, EveryPrefixOfAValidBufferIsRefused) {
  Bytes bytes = encoded_input(sample_input());
  for (size_t size = 0; size < bytes.size(); ++size) {
    // A copy of exactly `size` bytes, so reading past it is caught.
    Bytes prefix(bytes.begin(), bytes.begin() + static_cast<long>(size));
    EXPECT_FALSE(decode_input(prefix.data(), prefix.size()).ok()) << size;
  }
}

// The error of a bridge speaking `bridge` to a core of this version, as the
// core words it.
std::string version_error_text(const char* bridge, const char* core) {
  return std::string(
      diagnostic_message(Diag::kWireVersionMismatch, bridge, core).view());
}

// A buffer of any other version, or without a header, is never read: it is
// the error naming the bridge's version and the core's.
TEST(WireInputTest, RefusesOtherVersionsNamingBoth) {
  const Bytes body = {1, 0, 0, 0, 1, ',', 0};
  const char* kFirst = "the wire format from before versions";
  Bytes damaged = with_header(kWireInputMark, body);
  damaged[3] ^= 0x20;
  const struct {
    const char* name;
    Bytes bytes;
    const char* bridge;
  } cases[] = {
      {"a later version", with_header(kWireInputMark, body, 2),
       "wire format version 2"},
      {"the largest version", with_header(kWireInputMark, body, 0xffffffffu),
       "wire format version 4294967295"},
      {"version 0", with_header(kWireInputMark, body, 0), kFirst},
      {"the first format, without a header", body, kFirst},
      {"an answer's mark", with_header(kWireAnswerMark, body), kFirst},
      {"a damaged mark", damaged, kFirst},
      {"a header cut off", Bytes(kWireInputMark, kWireInputMark + 4), kFirst},
      {"nothing", {}, kFirst},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Result<TokenBuffer> decoded = decode_input(c.bytes.data(), c.bytes.size());
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().first_text(),
              version_error_text(c.bridge, "wire format version 1"));
    EXPECT_TRUE(decoded.error().messages()[0].start.is_call_site());
  }
  EXPECT_EQ(
      version_error_text("wire format version 2", "wire format version 1"),
      "trelmo-derive's bridge and C++ core are of different releases: "
      "the bridge speaks wire format version 2, the core wire format "
      "version 1; use trelmo-derive and trelmo-derive-bridge of one "
      "release (a `[patch]` or a path dependency can pair others)");
}

// A core of the first format read what now follows the header, from the
// start of the buffer: given a marked buffer, it takes the mark for the
// entry count, which is above every count it accepts.
TEST(WireInputTest, ACoreWithoutVersionsRefusesAMarkedBuffer) {
  const Bytes marked = encoded_input(sample_input());
  const Bytes read_from_the_start = with_header(kWireInputMark, marked);
  Result<TokenBuffer> decoded =
      decode_input(read_from_the_start.data(), read_from_the_start.size());
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error().first_text(),
            "malformed input buffer: too many tokens");
}

// Whatever a byte is changed to, the decoder refuses the buffer or gives a
// well-formed token tree.
TEST(WireInputTest, CorruptedBytesGiveAnErrorOrWellFormedTrees) {
  const Bytes original = encoded_input(sample_input());
  // The small values cover the four token tags, 0 to 3, and unknown ones from 4 up, and they also
  // change counts, lengths and delimiters. 0x3a is a colon, 0x80 cannot start a UTF-8 character,
  // and 0xff cannot occur in UTF-8 at all.
  const uint8_t values[] = {0, 1, 2, 3, 4, 5, 0x3a, 0x7f, 0x80, 0xff};
  for (size_t at = 0; at < original.size(); ++at) {
    for (uint8_t value : values) {
      Bytes bytes = original;
      bytes[at] = value;
      Result<TokenBuffer> decoded = decode_input(bytes.data(), bytes.size());
      // Refusal is a valid outcome, and so is acceptance: writing 0 over a high byte of the count
      // that is already 0, for instance, leaves the buffer as it was. Only accepted buffers have a
      // tree to check.
      if (!decoded.ok()) continue;
      const TokenBuffer& tokens = decoded.value();
      for (uint32_t i = 0; i < tokens.size(); ++i) {
        // `end` is the index just past a token and its contents. It must lie beyond the token
        // itself, or a walk that follows it would not advance, and it must not exceed the buffer
        // size, or the walk would read past the last token.
        ASSERT_GT(tokens[i].end, i);
        ASSERT_LE(tokens[i].end, tokens.size());
        if (tokens[i].kind != TokenKind::kGroup) {
          ASSERT_EQ(tokens[i].end, i + 1);
          continue;
        }
        // Following `end` steps from one direct child to the next and skips what the children
        // contain. For the unaltered parenthesis at 4, which ends at 9, this visits 5 and the
        // bracket at 6, whose own end of 9 stops the loop.
        for (uint32_t k = i + 1; k < tokens[i].end; k = tokens[k].end) {
          ASSERT_LE(tokens[k].end, tokens[i].end);
        }
      }
    }
  }
}

// Output: every entry kind and every span form.
TokenStream sample_output() {
  // The copies and spans refer to tokens 0 to 4 of an imagined input, which is never built because
  // the codec needs only its size. Groups appear empty, nested and last, and the closing
  // apostrophe and `a` form a lifetime, which Rust token streams spell as a joint apostrophe
  // followed by an identifier.
  TokenStream out;
  out.copy(3);
  out.ident("r#type", Span::of_token(0));
  out.punct("::", Span::of_token(4, Span::Part::kOpen));
  out.literal("-5", Span::of_token(4, Span::Part::kClose));
  uint32_t brace = out.open_group(Delimiter::kBrace, Span::of_token(1));
  out.string_literal("say \"hi\"");
  uint32_t none = out.open_group(Delimiter::kNone);
  out.copy(4);
  out.close_group(none);
  uint32_t empty = out.open_group(Delimiter::kParenthesis);
  out.close_group(empty);
  out.close_group(brace);
  uint32_t last = out.open_group(Delimiter::kBracket);
  out.punct_joint('\'');
  out.ident("a");
  out.close_group(last);
  return out;
}

// The streams here refer to no token above 4, so five is the smallest input for which they are
// valid. It also makes 5 the first index that the decoder must refuse.
constexpr uint32_t kSampleInputSize = 5;

Bytes encoded_output(const TokenStream& stream) {
  Vec<uint8_t> bytes;
  encode_output(stream, &bytes);
  return Bytes(bytes.begin(), bytes.end());
}

TEST(WireOutputTest, RoundTripKeepsEveryEntry) {
  TokenStream original = sample_output();
  Bytes bytes = encoded_output(original);
  // The input size is a separate argument because the output buffer holds only indices into the
  // input, and the decoder needs the size to check them.
  Result<TokenStream> decoded =
      decode_output(bytes.data(), bytes.size(), kSampleInputSize);
  ASSERT_TRUE(decoded.ok()) << decoded.error().first_text();
  const TokenStream& stream = decoded.value();
  ASSERT_EQ(stream.size(), original.size());
  for (uint32_t i = 0; i < stream.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stream[i].kind, original[i].kind);
    EXPECT_EQ(stream[i].span, original[i].span);
    EXPECT_EQ(stream.text(stream[i]), original.text(original[i]));
    // Kind, span and text are compared above for every entry, which is all there is to compare for
    // identifiers, literals and text. The switch adds the fields that the other kinds use.
    switch (stream[i].kind) {
      case OutKind::kCopy:
      case OutKind::kGroup:
        EXPECT_EQ(stream[i].index, original[i].index);
        EXPECT_EQ(stream[i].delimiter, original[i].delimiter);
        break;
      case OutKind::kPunct:
        EXPECT_EQ(stream[i].punct, original[i].punct);
        EXPECT_EQ(stream[i].spacing, original[i].spacing);
        break;
      case OutKind::kIdent:
      case OutKind::kLiteral:
      case OutKind::kText:
        break;
    }
  }
  EXPECT_EQ(encoded_output(stream), bytes);
}

// Template tokens travel as text runs: what lexes back the same goes in one
// entry per run of siblings; copies, other spans and the tokens text would
// change stay entries of their own. Decoding lexes the runs the way the
// compiler side does, so a round trip shows that nothing changed.
TEST(WireOutputTest, TextRunsLexBackIntoTheSameTokens) {
  TokenStream stream;
  quote(stream, "impl < 'a , T : :: core :: marker :: Copy > Foo for");
  stream.copy(0);
  stream.ident("Named", Span::of_token(1));
  quote(stream, "where T : Copy , [ u8 ; 4 ] : Sized");
  stream.literal("-1");  // a minus and a literal, as text
  stream.ident("$crate");
  uint32_t invisible = stream.open_group(Delimiter::kNone);
  stream.ident("x");
  stream.close_group(invisible);
  stream.punct_joint('/');  // `/*` would open a comment
  stream.punct("*");
  stream.punct_joint('=');  // joint before a copy: kept as an entry
  stream.copy(2);
  uint32_t body = stream.open_group(Delimiter::kBrace);
  quote(stream, "fn f ( ) -> u8 { 0x1_u8 } r#match ( ) ; \"a b\" ( )");
  stream.copy(3);
  quote(stream, "..= ( ) [ ]");
  stream.close_group(body);

  Bytes bytes = encoded_output(stream);
  Result<TokenStream> decoded =
      decode_output(bytes.data(), bytes.size(), kSampleInputSize);
  ASSERT_TRUE(decoded.ok()) << decoded.error().first_text();
  const TokenStream& back = decoded.value();
  // Templates are text already; token by token, they are what they lex to.
  stream = spelled_out(stream);
  ASSERT_EQ(back.size(), stream.size());
  for (uint32_t i = 0; i < stream.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].kind, stream[i].kind);
    EXPECT_EQ(back[i].span, stream[i].span);
    EXPECT_EQ(back.text(back[i]), stream.text(stream[i]));
    EXPECT_EQ(back[i].index, stream[i].index);
    if (stream[i].kind == OutKind::kPunct) {
      EXPECT_EQ(back[i].punct, stream[i].punct);
      // Spacing before a token that is not punctuation means nothing.
      if (i + 1 < stream.size() && stream[i + 1].kind == OutKind::kPunct) {
        EXPECT_EQ(back[i].spacing, stream[i].spacing);
      }
    }
    if (stream[i].kind == OutKind::kGroup) {
      EXPECT_EQ(back[i].delimiter, stream[i].delimiter);
    }
  }
  // The run to `for` (a template's lifetime is text), the copy, Named, the
  // run to Sized, -1, $crate, the invisible group and its run `x`, the
  // slash, the run `*`, the `=`, the copy, the brace group, its first run,
  // the copy, its last run.
  const Bytes answer = body_of(bytes, kWireAnswerMark);
  const uint32_t entries = answer[0] | answer[1] << 8;
  EXPECT_EQ(entries, 16u);
}

// Sibling copies of consecutive input trees travel as one entry; a group
// or a gap in the indices ends it.
TEST(WireOutputTest, ConsecutiveCopiesTravelAsOne) {
  TokenStream stream;
  stream.copy(0).copy(1).copy(2);
  uint32_t group = stream.open_group(Delimiter::kParenthesis);
  stream.copy(3);
  stream.close_group(group);
  stream.copy(4).copy(3);
  Bytes bytes = encoded_output(stream);
  const Bytes body = body_of(bytes, kWireAnswerMark);
  // copies 0..3, the group, its copy, copy 4, copy 3.
  EXPECT_EQ((Bytes(body.begin(), body.begin() + 13)),
            (Bytes{5, 0, 0, 0, 7, 0, 0, 0, 0, 3, 0, 0, 0}));
  Result<TokenStream> decoded =
      decode_output(bytes.data(), bytes.size(), kSampleInputSize);
  ASSERT_TRUE(decoded.ok()) << decoded.error().first_text();
  const TokenStream& back = decoded.value();
  ASSERT_EQ(back.size(), stream.size());
  for (uint32_t i = 0; i < stream.size(); ++i) {
    EXPECT_EQ(back[i].kind, stream[i].kind);
    EXPECT_EQ(back[i].index, stream[i].index);
  }
}

// A template used twice travels once: the second time as a repeat of the
// first text, which the compiler side then lexes only once.
TEST(WireOutputTest, RepeatedTextTravelsOnce) {
  TokenStream stream;
  for (uint32_t i = 0; i < 3; ++i) {
    quote(stream, "const _ : fn ( ) = ||");
    stream.copy(i);
  }
  Bytes bytes = encoded_output(stream);
  const std::string text = "const _ : fn ( ) = || ";
  // Six entries: the text, a copy, two repeats and copies.
  const Bytes expected_start = {
      6, 0, 0, 0, 5, static_cast<uint8_t>(text.size()), 0, 0, 0};
  const Bytes body = body_of(bytes, kWireAnswerMark);
  ASSERT_GT(body.size(), expected_start.size());
  EXPECT_TRUE(
      std::equal(expected_start.begin(), expected_start.end(), body.begin()));
  EXPECT_EQ(std::string(body.begin() + 9, body.begin() + 9 + text.size()),
            text);
  const Bytes rest(body.begin() + 9 + static_cast<long>(text.size()),
                   body.end());
  EXPECT_EQ(rest, (Bytes{0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 1, 0,
                         0, 0, 6, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
  Result<TokenStream> decoded =
      decode_output(bytes.data(), bytes.size(), kSampleInputSize);
  ASSERT_TRUE(decoded.ok()) << decoded.error().first_text();
  EXPECT_EQ(decoded.value().size(), spelled_out(stream).size());
}

// A one-entry output body: a punct `,` alone with the given raw span.
Bytes punct_with_span(uint32_t raw) {
  // After the count of 1 and the punctuation tag 2, the raw span is written low byte first, each
  // cast keeping the low eight bits. A raw value of 20 gives the bytes 20, 0, 0, 0.
  return Bytes{1,
               0,
               0,
               0,
               2,
               static_cast<uint8_t>(raw),
               static_cast<uint8_t>(raw >> 8),
               static_cast<uint8_t>(raw >> 16),
               static_cast<uint8_t>(raw >> 24),
               ',',
               0};
}

TEST(WireOutputTest, RefusesMalformedBuffers) {
  const MalformedCase cases[] = {
      {"no count", {}, "truncated"},
      {"count beyond the bytes", {2, 0, 0, 0, 0, 0, 0, 0, 0}, "truncated"},
      {"bad tag", {1, 0, 0, 0, 8, 0, 0, 0, 0}, "bad tag"},
      {"no copies", {1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0}, "bad copy index"},
      {"copies past the input",
       {1, 0, 0, 0, 7, 3, 0, 0, 0, 3, 0, 0, 0},
       "bad copy index"},
      {"copies cut off", {1, 0, 0, 0, 7, 3, 0, 0, 0, 1}, "truncated"},
      {"repeat of no text", {1, 0, 0, 0, 6, 0, 0, 0, 0}, "bad repeat"},
      {"repeat cut off", {1, 0, 0, 0, 6, 0}, "truncated"},
      {"text that does not lex",
       {1, 0, 0, 0, 5, 2, 0, 0, 0, 'a', '"'},
       "text does not lex"},
      {"text of no token", {1, 0, 0, 0, 5, 1, 0, 0, 0, ' '}, "does not lex"},
      {"text beyond the bytes", {1, 0, 0, 0, 5, 9, 0, 0, 0, 'a'}, "truncated"},
      {"copy of the token past the input",
       {1, 0, 0, 0, 0, 5, 0, 0, 0},
       "bad copy index"},
      {"span of the token past the input", punct_with_span(5 << 2), "bad span"},
      {"site at the token past the input", punct_with_span(5 << 2 | 3),
       "bad span"},
      {"empty identifier",
       {1, 0, 0, 0, 1, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0},
       "empty token text"},
      {"text beyond the bytes",
       {1, 0, 0, 0, 3, 0xff, 0xff, 0xff, 0xff, 3, 0, 0, 0, '1'},
       "truncated"},
      {"bad punctuation",
       {1, 0, 0, 0, 2, 0xff, 0xff, 0xff, 0xff, '{', 0},
       "bad punctuation"},
      {"bad spacing",
       {1, 0, 0, 0, 2, 0xff, 0xff, 0xff, 0xff, ',', 7},
       "bad spacing"},
      {"bad delimiter",
       {1, 0, 0, 0, 4, 0xff, 0xff, 0xff, 0xff, 9, 0, 0, 0, 0},
       "bad delimiter"},
      {"group beyond the count",
       {1, 0, 0, 0, 4, 0xff, 0xff, 0xff, 0xff, 0, 1, 0, 0, 0},
       "overruns"},
      {"trailing bytes", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "trailing bytes"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = with_header(kWireAnswerMark, c.bytes);
    Result<TokenStream> decoded =
        decode_output(bytes.data(), bytes.size(), kSampleInputSize);
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(std::string(decoded.error().first_text()).find(c.message),
              std::string::npos)
        << decoded.error().first_text();
  }
}

TEST(WireOutputTest, AcceptsEverySpanForm) {
  const uint32_t raws[] = {Span::call_site().raw(),
                           Span::of_token(0).raw(),
                           Span::of_token(4, Span::Part::kOpen).raw(),
                           Span::of_token(4, Span::Part::kClose).raw(),
                           Span::mixed_site().raw(),
                           Span::call_site_at_token(4).raw()};
  for (uint32_t raw : raws) {
    Bytes bytes = with_header(kWireAnswerMark, punct_with_span(raw));
    Result<TokenStream> decoded =
        decode_output(bytes.data(), bytes.size(), kSampleInputSize);
    ASSERT_TRUE(decoded.ok()) << raw;
    EXPECT_EQ(decoded.value()[0].span.raw(), raw);
  }
}

TEST(WireOutputTest, EveryPrefixOfAValidBufferIsRefused) {
  Bytes bytes = encoded_output(sample_output());
  for (size_t size = 0; size < bytes.size(); ++size) {
    // An exact copy gives the prefix its own allocation, so a memory checker can notice a read
    // beyond its end, which a shorter size on the full buffer would hide.
    Bytes prefix(bytes.begin(), bytes.begin() + static_cast<long>(size));
    EXPECT_FALSE(
        decode_output(prefix.data(), prefix.size(), kSampleInputSize).ok())
        << size;
  }
}

// An answer of another version, or without a header, is never read
// either: the bridge's side names its version and the core's.
TEST(WireOutputTest, RefusesOtherVersionsNamingBoth) {
  const Bytes body = punct_with_span(Span::call_site().raw());
  const char* kFirst = "the wire format from before versions";
  const struct {
    const char* name;
    Bytes bytes;
    const char* core;
  } cases[] = {
      {"a later version", with_header(kWireAnswerMark, body, 2),
       "wire format version 2"},
      {"the first format, without a header", body, kFirst},
      {"an input's mark", with_header(kWireInputMark, body), kFirst},
      {"nothing", {}, kFirst},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Result<TokenStream> decoded =
        decode_output(c.bytes.data(), c.bytes.size(), kSampleInputSize);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().first_text(),
              version_error_text("wire format version 1", c.core));
  }
}

// A bridge of the first format reads a marked answer from its start, as
// the entry count: more entries than any answer of under 6 GB holds.
TEST(WireOutputTest, ABridgeWithoutVersionsRefusesAMarkedAnswer) {
  const Bytes marked = encoded_output(sample_output());
  const Bytes read_from_the_start = with_header(kWireAnswerMark, marked);
  Result<TokenStream> decoded = decode_output(
      read_from_the_start.data(), read_from_the_start.size(), kSampleInputSize);
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error().first_text(), "malformed output buffer: truncated");
}

}  // namespace
}  // namespace trelmo
