// The lexer: the token model of each kind of token, the errors it reports,
// its source map and the fragment lexer.
#include "lexer/lexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "standalone/printer.h"
#include "standalone/string_view_io.h"
#include "support/lexing.h"

namespace trelmo::testing {
namespace {

// One source text and the tokens it must give, in the notation of dump_tokens: `I` is an
// identifier, `L` a literal, `P` a punctuation character that stands alone and `J` one joined to
// what follows. A group shows as its delimiters around its content. So `a::b` reads `I(a) J(:)
// P(:) I(b)`.
struct LexCase {
  const char* source;
  const char* tokens;
};

// Taking the table as a reference to an array lets N be deduced, so a row can be added with no
// count to keep in step. EXPECT rather than ASSERT lets the rows after a mismatch still run, and
// the streamed source tells which row failed.
template <size_t N>
void expect_all_lex(const LexCase (&cases)[N]) {
  for (const LexCase& c : cases) {
    Lexed lexed = lex_for_test(c.source);
    EXPECT_EQ(dump_tokens(lexed.tokens), c.tokens) << "source: " << c.source;
  }
}

// Keywords and `_` come out as ordinary identifiers and `r#` stays in the text, so a raw name
// differs from a keyword only by its text.
TEST(LexerTest, IdentifiersAndLifetimes) {
  const LexCase cases[] = {
      {"foo _ _x r#match r#fn über ñandú x1",
       "I(foo) I(_) I(_x) I(r#match) I(r#fn) I(über) I(ñandú) I(x1)"},
      // A lifetime is a joint quote and an identifier; the `&` before it is
      // alone, as the compiler reports it, since a lifetime is no
      // punctuation.
      {"'a 'static '_ &'a T",
       "J(') I(a) J(') I(static) J(') I(_) P(&) J(') "
       "I(a) I(T)"},
      {"'r#a", "J(') I(r#a)"},
      {"<'a, 'b: 'a>", "P(<) J(') I(a) P(,) J(') I(b) P(:) J(') I(a) P(>)"},
      // `$crate` never comes from source text: `$` is punctuation.
      {"$crate::x", "P($) I(crate) J(:) P(:) I(x)"},
  };
  expect_all_lex(cases);
}

// A suffix right behind the closing quote belongs to the same token, as in `'a'suffix`. In
// `f::<'a>('b', 'c)` one rule gives a lifetime before `>`, a char before the comma and a lifetime
// again before `)`.
TEST(LexerTest, CharLiteralsAgainstLifetimes) {
  const LexCase cases[] = {
      {"'a' '\\n' '\\u{1F600}' '\\'' '\"' 'é' ' '",
       "L('a') L('\\n') L('\\u{1F600}') L('\\'') L('\"') L('é') L(' ')"},
      {"b'a' b'\\x7f' b'\\xff' b'\\''",
       "L(b'a') L(b'\\x7f') L(b'\\xff') L(b'\\'')"},
      // The character after the next one decides: `'a'` is a char, `'a,`
      // a lifetime.
      {"f::<'a>('b', 'c)",
       "I(f) J(:) J(:) P(<) J(') I(a) P(>) (L('b') P(,) "
       "J(') I(c))"},
      {"'a'suffix", "L('a'suffix)"},
  };
  expect_all_lex(cases);
}

// Numbers keep their spelling: underscores, suffixes, base prefixes and leading zeros. `1.` before
// a space is a float, while `1.e5` is `1`, a dot and the identifier `e5`. In `x.0.1` the `0.1` is
// still one float token, so code that wants two tuple indices has to split it.
TEST(LexerTest, NumbersFloatsAndRanges) {
  const LexCase cases[] = {
      {"0 1_000u32 0x1F 0o17 0b1010_1010 0xffu8 1f32 0u8 007",
       "L(0) L(1_000u32) L(0x1F) L(0o17) L(0b1010_1010) L(0xffu8) L(1f32) "
       "L(0u8) L(007)"},
      {"1.0 1e10 1.5f32 2.5E-3 1e+5_f64 0.5 0e0 1.",
       "L(1.0) L(1e10) L(1.5f32) L(2.5E-3) L(1e+5_f64) L(0.5) L(0e0) L(1.)"},
      // A dot followed by a dot or an identifier is not the float's.
      {"1..2 1.foo() 1.0.max(2) 0..=9 2._x 1.e5",
       "L(1) J(.) P(.) L(2) L(1) P(.) I(foo) () L(1.0) P(.) I(max) (L(2)) "
       "L(0) J(.) J(.) P(=) L(9) L(2) P(.) I(_x) L(1) P(.) I(e5)"},
      {"x.0.1", "I(x) P(.) L(0.1)"},
      // The compiler never folds the minus into the literal.
      {"-1 - 2 -x -1.5", "P(-) L(1) P(-) L(2) P(-) I(x) P(-) L(1.5)"},
  };
  expect_all_lex(cases);
}

// Escapes are not decoded: the token text is the source spelling. In a raw string a backslash
// means nothing, so `r"raw \"` ends at its second quote, and in `r##"x"#y"##` the inner `"#` has
// one hash of the two needed and stays content. Prefix letters with no quote behind them are
// identifiers.
TEST(LexerTest, Strings) {
  const LexCase cases[] = {
      {R"("a\"b" "\\" "x"suffix "" "\t\u{0}\x41")",
       R"(L("a\"b") L("\\") L("x"suffix) L("") L("\t\u{0}\x41"))"},
      {"\"line \\\n   continued\" \"multi\nline\"",
       "L(\"line \\\n   continued\") L(\"multi\nline\")"},
      {R"(r"raw \" r#"a "quoted" b"# r##"x"#y"## r"" r#""#)",
       R"(L(r"raw \") L(r#"a "quoted" b"#) L(r##"x"#y"##) L(r"") L(r#""#))"},
      {R"(b"bytes\xff" br"raw" br#"r"#x c"cstr\u{e9}" cr"c" cr#"c"#)",
       R"(L(b"bytes\xff") L(br"raw") L(br#"r"#x) L(c"cstr\u{e9}") L(cr"c") )"
       R"(L(cr#"c"#))"},
      // Closing hashes beyond the opening ones are punctuation.
      {R"(r#"a"## b)", R"(L(r#"a"#) P(#) I(b))"},
      {"b\"\" br cr c b", "L(b\"\") I(br) I(cr) I(c) I(b)"},
  };
  expect_all_lex(cases);
}

// Apart from the quote of a lifetime, a character is joint only when the very next one is
// punctuation too: `..=` gives two joint dots and a lone `=`, and the `!` of `#![x]` is alone
// because a bracket follows.
TEST(LexerTest, PunctuationSpacing) {
  const LexCase cases[] = {
      {"a::b => += ..= ; , #![x] ?~@^%",
       "I(a) J(:) P(:) I(b) J(=) P(>) J(+) P(=) J(.) J(.) P(=) P(;) P(,) "
       "J(#) P(!) [I(x)] J(?) J(~) J(@) J(^) P(%)"},
      // A comment, a literal or a lifetime after punctuation leaves it
      // alone; so does a delimiter.
      {"a+// c\n+/* c */-b", "I(a) P(+) P(+) P(-) I(b)"},
      {"=\"s\" ='c' =&'a =1 #[a] !()",
       "P(=) L(\"s\") P(=) L('c') J(=) P(&) J(') I(a) P(=) L(1) P(#) [I(a)] "
       "P(!) ()"},
  };
  expect_all_lex(cases);
}

TEST(LexerTest, GroupsCommentsAndWhitespace) {
  const LexCase cases[] = {
      {"f(a, [b], {c}) ()", "I(f) (I(a) P(,) [I(b)] P(,) {I(c)}) ()"},
      {"a /* x /* y */ z */ b // end", "I(a) I(b)"},
      {"a/**/b/***/c/*** x */d//// e\nf", "I(a) I(b) I(c) I(d) I(f)"},
      // The compiler drops a byte order mark; U+2028 and U+200E are
      // whitespace to it, U+00A0 is not.
      {"\xEF\xBB\xBF"
       "a\xE2\x80\xA8"
       "b\xE2\x80\x8E"
       "c\t\r\n\x0B\x0C"
       "d",
       "I(a) I(b) I(c) I(d)"},
      {"", ""},
  };
  expect_all_lex(cases);
}

TEST(LexerTest, DocCommentsBecomeAttributes) {
  const LexCase cases[] = {
      {"/// Hello\nstruct S;",
       R"(P(#) [I(doc) P(=) L(" Hello")] I(struct) I(S) P(;))"},
      {"//! inner", R"(P(#) P(!) [I(doc) P(=) L(" inner")])"},
      {"/** block */ /*! in */",
       R"(P(#) [I(doc) P(=) L(" block ")] P(#) P(!) [I(doc) P(=) L(" in ")])"},
      {"///", R"(P(#) [I(doc) P(=) L("")])"},
      {"/**/ /*!*/", R"(P(#) P(!) [I(doc) P(=) L("")])"},
      // The text is escaped as char::escape_debug does it.
      {R"(/// it's "a" \ x)", R"(P(#) [I(doc) P(=) L(" it\'s \"a\" \\ x")])"},
      {"///\ttab\x01 é\xC2\xA0",
       R"(P(#) [I(doc) P(=) L("\ttab\u{1} é\u{a0}")])"},
      {"/**a\n * b\r\n*/", R"(P(#) [I(doc) P(=) L("a\n * b\n")])"},
      {"/// x\r\ny", R"(P(#) [I(doc) P(=) L(" x")] I(y))"},
      // Nested block comments belong to the doc text.
      {"/** a /* b */ c */", R"(P(#) [I(doc) P(=) L(" a /* b */ c ")])"},
      // Punctuation before a doc comment is alone.
      {";/// d", R"(P(;) P(#) [I(doc) P(=) L(" d")])"},
  };
  expect_all_lex(cases);
}

struct ErrorCase {
  const char* source;
  const char* message;
  // Counted from 0; for `ab\xC0\x80` it is 2, the first byte that is not valid UTF-8.
  uint32_t offset;
};

// Where an error points depends on its sort. Something unterminated is reported where it opens, so
// `a "abc` gives 2; with several open delimiters it is the innermost, 2 for `{ (`. A wrong closing
// delimiter is reported at itself. A bad escape points to its backslash, but a wrong hex digit to
// the digit: 3 in `"\xg0"`.
TEST(LexerTest, Errors) {
  const ErrorCase cases[] = {
      {"a \"abc", "unterminated double quote string", 2},
      {"b\"abc", "unterminated double quote byte string", 0},
      {"x '\\n", "unterminated character literal", 2},
      {"x '", "unterminated character literal", 2},
      {"x /* a /* b */", "unterminated block comment", 2},
      {"/** a", "unterminated block doc-comment", 0},
      {"r\"abc", "unterminated raw string", 0},
      {"r#\"abc\"", "unterminated raw string", 0},
      {"r##x",
       "found invalid character; only `#` is allowed in raw string "
       "delimitation: x",
       3},
      {"(a]", "mismatched closing delimiter: `]`", 2},
      {"a)", "unexpected closing delimiter: `)`", 1},
      {"{ ( }", "mismatched closing delimiter: `}`", 4},
      {"{ (", "this file contains an unclosed delimiter", 2},
      {"a \xFF", "invalid UTF-8", 2},
      {"ab\xC0\x80", "invalid UTF-8", 2},
      {"\xED\xA0\x80", "invalid UTF-8", 0},
      {"\xE2\x82", "invalid UTF-8", 0},
      {"'ab'", "character literal may only contain one codepoint", 0},
      {"''", "empty character literal", 0},
      {"'\n'", "character constant must be escaped: `\\n`", 1},
      {"'1a", "lifetimes cannot start with a number", 0},
      {"'a#", "prefix `'a` is unknown", 0},
      {"0x", "no valid digits found for number", 0},
      {"0b_", "no valid digits found for number", 0},
      {"x 1e", "expected at least one digit in exponent", 2},
      {"1.0e+", "expected at least one digit in exponent", 0},
      {"0b102", "invalid digit for a base 2 literal", 4},
      {"0o78", "invalid digit for a base 8 literal", 3},
      {"0x1.5", "hexadecimal float literal is not supported", 0},
      {"0b1e5", "binary float literal is not supported", 0},
      {"\"\\q\"", "unknown character escape: `q`", 1},
      {"'\\x80'", "out of range hex escape", 1},
      {"\"\\x4\"", "numeric character escape is too short", 1},
      {"\"\\xg0\"", "invalid character in numeric character escape: `g`", 3},
      {"\"\\u{D800}\"", "invalid unicode character escape", 1},
      {"\"\\u{110000}\"", "invalid unicode character escape", 1},
      {"\"\\u{1234567}\"", "overlong unicode escape", 1},
      {"\"\\u{}\"", "empty unicode escape", 1},
      {"\"\\u41\"", "incorrect unicode escape sequence", 1},
      {"\"\\u{41\"", "unterminated unicode escape", 1},
      {"b\"\\u{41}\"", "unicode escape in byte string", 2},
      {"b\"é\"", "non-ASCII character in byte string literal", 2},
      {"b'é'", "non-ASCII character in byte literal", 2},
      {"br\"é\"", "non-ASCII character in raw byte string literal", 3},
      {"c\"\\0\"", "null characters in C string literals are not supported", 2},
      {"c\"\\u{0}\"", "null characters in C string literals are not supported",
       2},
      {"'\\\n'", "unknown character escape: `\\n`", 1},
      {"\"a\rb\"", "bare CR not allowed in string, use \\r instead", 2},
      {"r#crate", "`crate` cannot be a raw identifier", 0},
      {"r#_", "`_` cannot be a raw identifier", 0},
      {"foo\"bar\"", "prefix `foo` is unknown", 0},
      {"x c'a'", "prefix `c` is unknown", 2},
      {"k#x", "prefix `k` is unknown", 0},
      {"a \xE2\x82\xAC", "unknown start of token: \xE2\x82\xAC", 2},
      {"\\", "unknown start of token: \\", 0},
      {"\x01", "unknown start of token: \\u{1}", 0},
      {"a\xC2\xA0"
       "b",
       "unknown start of token: \\u{a0}", 1},
      {"/// a\rb", "bare CR not allowed in doc-comment", 5},
  };
  for (const ErrorCase& c : cases) {
    LexError error = lex_error_for_test(c.source);
    // The wording is compared in full, so a message changed in the lexer has to be changed in its
    // row too.
    EXPECT_EQ(error.message.view(), c.message) << "source: " << c.source;
    EXPECT_EQ(error.offset, c.offset) << "source: " << c.source;
  }
}

// The limit is 255 hashes on a side. Opening and closing runs match in both sources, so only their
// length can make the first one fail.
TEST(LexerTest, TooManyHashes) {
  std::string source =
      "r" + std::string(256, '#') + "\"x\"" + std::string(256, '#');
  LexError error = lex_error_for_test(source);
  EXPECT_EQ(error.message.view(),
            "too many `#` symbols: raw strings may be delimited by up to 255 "
            "`#` symbols, but found 256");
  std::string ok =
      "r" + std::string(255, '#') + "\"x\"" + std::string(255, '#');
  Lexed lexed = lex_for_test(ok);
  ASSERT_EQ(lexed.tokens.size(), 1u);
  // The text covers the delimiters as well: 1 + 255 + 3 + 255 = 514 characters.
  EXPECT_EQ(lexed.tokens[0].text, ok);
}

// The span of a lexed token names its index, and the source map holds the offsets under the same
// index. For a group, start is the opening and close the closing delimiter, so `(u8)` at index 5
// has 14 and 17; for other tokens the two are equal.
TEST(LexerTest, SourceMapAndSpans) {
  //                              0         1
  //                              01234567890123456789
  Lexed lexed = lex_for_test("struct S { a: (u8) }");
  ASSERT_EQ(dump_tokens(lexed.tokens), "I(struct) I(S) {I(a) P(:) (I(u8))}");
  const uint32_t start[] = {0, 7, 9, 11, 12, 14, 15};
  const uint32_t close[] = {0, 7, 19, 11, 12, 17, 15};
  // The loop indexes both arrays, so a wrong size has to stop the test here.
  ASSERT_EQ(lexed.map.start.size(), 7u);
  ASSERT_EQ(lexed.map.close.size(), 7u);
  for (uint32_t i = 0; i < 7; ++i) {
    EXPECT_EQ(lexed.map.start[i], start[i]) << i;
    EXPECT_EQ(lexed.map.close[i], close[i]) << i;
    EXPECT_TRUE(lexed.tokens[i].from_input);
    EXPECT_EQ(lexed.tokens[i].span, Span::of_token(i));
  }
  // `end` is the index one past the last token inside the group. The brace at 2 and the
  // parenthesis at 5 both end at 7, because `u8` at 6 is the last token of each.
  EXPECT_EQ(lexed.tokens[2].end, 7u);
  EXPECT_EQ(lexed.tokens[5].end, 7u);
  EXPECT_EQ(lexed.map.source, "struct S { a: (u8) }");
}

// The five tokens made from the comment share its offset 2, since the source has no `#`, brackets
// or `=` of their own to point to. Index 1 is the bracket group, and its close is the start of the
// comment too, not its end. `x` is back at its own offset, 10.
TEST(LexerTest, DocCommentTokensMapToTheComment) {
  Lexed lexed = lex_for_test("  /// d\n  x");
  ASSERT_EQ(lexed.tokens.size(), 6u);
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(lexed.map.start[i], 2u) << i;
  EXPECT_EQ(lexed.map.close[1], 2u);
  EXPECT_EQ(lexed.map.start[5], 10u);
}

// Unlike the tokens of a doc comment, the quote and the name of a lifetime have their own places
// in the source.
TEST(LexerTest, LifetimeTokensMapToTheirCharacters) {
  Lexed lexed = lex_for_test("&'ab");
  ASSERT_EQ(lexed.map.start.size(), 3u);
  EXPECT_EQ(lexed.map.start[1], 1u);
  EXPECT_EQ(lexed.map.start[2], 2u);
}

// Fragment tokens carry the caller's span instead of their own index and are not marked as input,
// so an error in a fragment lands on the token the caller named.
TEST(LexerTest, FragmentsCarryTheGivenSpan) {
  std::string source = "T: Copy + 'a, [u8; 2]: Sized";
  // This 7 is unrelated to the group index 7 used with open_span below; the loop over the other
  // tokens proves that the span is not just the token's index.
  Span span = Span::of_token(7);
  Result<TokenBuffer> lexed = lex_fragment(source, span);
  ASSERT_TRUE(lexed.ok());
  const TokenBuffer& tokens = lexed.value();
  EXPECT_EQ(dump_tokens(tokens),
            "I(T) P(:) I(Copy) P(+) J(') I(a) P(,) [I(u8) P(;) L(2)] P(:) "
            "I(Sized)");
  for (uint32_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].span, span) << i;
    EXPECT_FALSE(tokens[i].from_input) << i;
    // The text lives in the buffer's arena, not in the caller's string.
    if (!tokens[i].text.empty()) {
      const char* data = tokens[i].text.data();
      EXPECT_FALSE(data >= source.data() &&
                   data < source.data() + source.size());
    }
  }
  EXPECT_EQ(tokens.open_span(7), span);
  // Overwrites the caller's text at the same length. A token that still viewed it would now read
  // `x` instead of `T`.
  source.assign(source.size(), 'x');
  EXPECT_EQ(tokens[0].text, "T");

  // Both the string and the parenthesis are left open. Only the string is reported, with the given
  // span as both ends of the message.
  Result<TokenBuffer> bad = lex_fragment("a (\"x", span);
  ASSERT_FALSE(bad.ok());
  ASSERT_EQ(bad.error().messages().size(), 1u);
  EXPECT_EQ(bad.error().first_text(), "unterminated double quote string");
  EXPECT_EQ(bad.error().messages()[0].start, span);
  EXPECT_EQ(bad.error().messages()[0].end, span);

  // Empty text is no error: it gives an empty buffer.
  Result<TokenBuffer> empty = lex_fragment("", span);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty.value().size(), 0u);
}

// Offsets count bytes, columns count characters, and lines and columns start at 1. `x` at byte 8
// comes after two letters of two bytes and a space, so it is 2:4. A newline belongs to the line it
// ends, so offset 2 is 1:3. Offset 100, beyond the 15 bytes, counts as the end, 3:3.
TEST(LexerTest, LineColumnCountsCharacters) {
  std::string source = "ab\n\xC3\xA7\xC3\xA9 x\n\xF0\x9F\x98\x80y";
  struct {
    uint32_t offset, line, column;
  } cases[] = {
      {0, 1, 1}, {2, 1, 3},  {3, 2, 1},   {5, 2, 2},
      {8, 2, 4}, {14, 3, 2}, {100, 3, 3},
  };
  for (const auto& c : cases) {
    uint32_t line = 0;
    uint32_t column = 0;
    line_column(source, c.offset, &line, &column);
    EXPECT_EQ(line, c.line) << c.offset;
    EXPECT_EQ(column, c.column) << c.offset;
  }
}

// Printing a lexed source token-wise and lexing it again gives the same
// tokens, spacing included.
TEST(LexerTest, RoundTripThroughPrintRange) {
  const char* sources[] = {
      ("#[repr(C)] /// doc \"q\"\npub struct S<'a, T: ?Sized + 'a> where T: "
       "::core::fmt::Debug { a: &'a T, b: [u8; 4], c: fn() -> (), }"),
      "enum E { A = -1, B = 0x10u8 as isize, C = 'c' as _, D = b'\\n' }",
      "x.0.1 1..2 1.foo() a..=b r#\"raw\"# \"s\\\"\"suffix c\"c\" //! in\n",
      "$crate::m!{ a => b, c ->d; #!x } <<= >>= &&|| '_ 'static::x",
      "a+/**/+b /** d */ -1.5e3f64 ( [ { } ] )",
  };
  for (const char* source : sources) {
    Lexed first = lex_for_test(source);
    Text printed = print_range(first.tokens, first.tokens.all());
    Lexed second = lex_for_test(printed.view());
    // Tokens are compared, not text: comments are gone after the first pass, and a doc comment is
    // printed from its attribute tokens.
    EXPECT_EQ(dump_tokens(second.tokens), dump_tokens(first.tokens))
        << "printed: " << printed.view();
  }
}

// Whatever the bytes, the lexer answers with tokens or an error.
TEST(LexerTest, SurvivesArbitraryInput) {
  const std::string corpus =
      "/// d\nr#\"x\"# 'a' 'b b'\\x' \"\\u{1\" 0x1.e+ /* /* */ r## br#\" "
      "c\"\\0\" ({[ ]}) \xC3\xA9 \xE2\x82 \xFF '\\u{";
  // The prefixes cut the text inside strings, escapes, comments and UTF-8 sequences. The bound is
  // inclusive, so both the empty and the whole text are tried; the only demand is that the call
  // returns.
  for (size_t end = 0; end <= corpus.size(); ++end) {
    Lexed lexed;
    LexError error;
    (void)lex_source(std::string_view(corpus).substr(0, end), &lexed, &error);
  }
  // A fixed seed makes the rounds the same on each run, so a failure can be repeated.
  uint32_t state = 12345;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    for (int i = 0; i < 24; ++i) {
      state = state * 1103515245u + 12345u;
      // Bias towards the characters that drive the lexer's decisions.
      static const char kInteresting[] = "'\"#/*\\rbc01xe._-(){}[]!\n u{}";
      // The low bits of such a generator repeat quickly, so bits 16 to 23 are used, a value from 0
      // to 255. Below 200 it picks from the table, where the `- 1` leaves out the terminating NUL.
      // The rest go in as raw bytes from 0xC8 up, which are never UTF-8 continuation bytes and so
      // lead to the invalid UTF-8 path.
      uint32_t pick = (state >> 16) & 0xFF;
      bytes.push_back(pick < 200
                          ? kInteresting[pick % (sizeof(kInteresting) - 1)]
                          : static_cast<char>(pick));
    }
    Lexed lexed;
    LexError error;
    if (lex_source(bytes, &lexed, &error)) {
      EXPECT_EQ(lexed.map.start.size(), lexed.tokens.size());
    } else {
      // An error at the end of the input may have an offset equal to the size, but not a larger
      // one.
      EXPECT_LE(error.offset, bytes.size());
    }
  }
}

// Recursion once per level would be likely to exhaust the native stack at this depth, in the lexer
// as well as in print_range.
TEST(LexerTest, DeepNestingUsesNoNativeStack) {
  const size_t depth = 200000;
  std::string source(depth, '(');
  source.append(depth, ')');
  Lexed lexed = lex_for_test(source);
  // A closing delimiter adds no token, so 400000 characters give 200000 tokens, each nested in the
  // one before.
  ASSERT_EQ(lexed.tokens.size(), depth);
  EXPECT_EQ(lexed.tokens[0].end, depth);
  EXPECT_EQ(lexed.map.close[0], 2 * depth - 1);
  EXPECT_EQ(print_range(lexed.tokens, lexed.tokens.all()).size(), 2 * depth);

  std::string unclosed(depth, '[');
  LexError error = lex_error_for_test(unclosed);
  // The last delimiter opened is the one reported, not the first.
  EXPECT_EQ(error.offset, depth - 1);
}

}  // namespace
}  // namespace trelmo::testing
