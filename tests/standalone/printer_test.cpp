// The printer: the exact token-wise form, the readable form with its line
// breaks, and the spans it prints.
#include "standalone/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "standalone/string_view_io.h"
#include "support/lexing.h"
#include "tokens/token_stream.h"

namespace trelmo::testing {
namespace {

// Returns an owned copy, since both the lexed source and the printed text end with this function.
std::string range_text(std::string_view source) {
  Lexed lexed = lex_for_test(source);
  return std::string(print_range(lexed.tokens, lexed.tokens.all()).view());
}

// The stream comes from a template alone and copies nothing from any input, so an empty buffer
// serves as the input. The null map turns span marks off.
std::string readable(std::string_view tmpl) {
  TokenStream out;
  quote(out, tmpl);
  return std::string(print_stream(out, TokenBuffer(), nullptr).view());
}

// Tokens without their spacing, for comparing texts that only differ in
// whitespace.
std::string unspaced_tokens(std::string_view source) {
  // Rewrites each `J(` of the dump to `P(`, so joint and alone punctuation look the same. The
  // search can resume at the same index because the replaced character no longer matches, and a
  // literal that happens to contain `J(` does no harm as both compared texts pass through here.
  std::string dump = dump_tokens(lex_for_test(source).tokens);
  for (size_t at = dump.find("J("); at != std::string::npos;
       at = dump.find("J(", at)) {
    dump[at] = 'P';
  }
  return dump;
}

// The exact form puts one space between tokens, but none just inside delimiters and none after
// joint punctuation. In `x=>-1` the `=` and `>` are each followed directly by more punctuation and
// are joint, while `-` is followed by a literal and is alone, which gives `x =>- 1`. Doc comments
// print as the attribute tokens they are lexed into.
TEST(PrinterTest, PrintRangeIsTokenWise) {
  struct {
    const char* source;
    const char* printed;
  } cases[] = {
      {"struct S { a: u32 }", "struct S {a : u32}"},
      {"a::b<'a>", "a :: b < 'a >"},
      // Joint punctuation stays glued exactly as lexed.
      {"x=>-1", "x =>- 1"},
      {"#[doc = \"a\"] f() [] {}", "# [doc = \"a\"] f () [] {}"},
      {"/// d\nVec < u8 >", "# [doc = \" d\"] Vec < u8 >"},
      {"  r#\"x\"#s  'c'  ", "r#\"x\"#s 'c'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(range_text(c.source), c.printed) << c.source;
  }
  // Equal tokens print equal whatever the source spacing; different
  // spacing of punctuation is a different token sequence.
  EXPECT_EQ(range_text("Vec<u8>"), range_text("Vec < u8 >"));
  // The first colon of `a::b` is joint and prints as `::`; in `a: :b` it is alone and prints as `:
  // :`.
  EXPECT_NE(range_text("a::b"), range_text("a: :b"));
}

// In `f(a, b) c` the entries are f, the group, a, the comma, b and c, at indexes 0 to 5. The group
// with its contents is therefore the range 1 to 5, and its inner range starts at 2 and prints
// without the parentheses.
TEST(PrinterTest, PrintRangeOfPartsAndInvisibleGroups) {
  Lexed lexed = lex_for_test("f(a, b) c");
  EXPECT_EQ(print_range(lexed.tokens, lexed.tokens.inner(1)).view(), "a , b");
  EXPECT_EQ(print_range(lexed.tokens, TokenRange{1, 5}).view(), "(a , b)");
  EXPECT_EQ(print_range(lexed.tokens, TokenRange{0, 0}).view(), "");

  TokenBuffer buffer;
  Token a;
  a.kind = TokenKind::kIdent;
  a.text = "a";
  buffer.push_leaf(a);
  // An invisible group has no delimiters to print, so its tokens must come out spaced as if they
  // stood directly between the two `a`. The returned index has to go back to close_group once the
  // contents are pushed.
  uint32_t group = buffer.open_group(Delimiter::kNone, Span(), false);
  Token plus;
  plus.kind = TokenKind::kPunct;
  plus.punct = '+';
  plus.spacing = Spacing::kJoint;
  buffer.push_leaf(plus);
  Token eq = plus;
  eq.punct = '=';
  // Only the `+` is joint: it glues to the `=`, and the `=`, being alone, is followed by a space.
  eq.spacing = Spacing::kAlone;
  buffer.push_leaf(eq);
  buffer.close_group(group);
  buffer.push_leaf(a);
  EXPECT_EQ(print_range(buffer, buffer.all()).view(), "a += a");
}

// Expectations are compared to the character, including four spaces per level and the final
// newline, which only the empty input lacks. A `;` ends a line between statements or items but not
// inside brackets, so `[u16; 2]` stays whole, and `else` stays on the line of the closing brace
// before it.
TEST(PrinterTest, ReadableLayout) {
  struct {
    const char* tmpl;
    const char* printed;
  } cases[] = {
      {"unsafe impl<T> ::trelmo::Zeroable for G<T> where T: ::trelmo::Zeroable "
       "{}",
       "unsafe impl<T> ::trelmo::Zeroable for G<T> where T: ::trelmo::Zeroable "
       "{}\n"},
      {"const _: () = { assert!(::core::mem::size_of::<S>() == "
       "(::core::mem::size_of::<u32>() + 4)); };",
       "const _: () = {\n"
       "    assert!(::core::mem::size_of::<S>() == "
       "(::core::mem::size_of::<u32>() + 4));\n"
       "};\n"},
      {"#[repr(C)] #[derive(Clone, Copy)] struct SBits { a: u8, b: [u16; 2], }",
       "#[repr(C)]\n"
       "#[derive(Clone, Copy)]\n"
       "struct SBits {\n"
       "    a: u8,\n"
       "    b: [u16; 2],\n"
       "}\n"},
      {"fn f(&self, x: &'a T) -> Option<u8> { match x { A => 1, _ => !0 } }",
       "fn f(&self, x: &'a T) -> Option<u8> {\n"
       "    match x {\n"
       "        A => 1,\n"
       "        _ => !0\n"
       "    }\n"
       "}\n"},
      {"::core::compile_error! { \"msg\" } ::core::compile_error! { \"two\" }",
       "::core::compile_error! { \"msg\" }\n"
       "::core::compile_error! { \"two\" }\n"},
      {"type Bits = <T as ::trelmo::CheckedBitPattern>::Bits; if a { b; } "
       "else { c; } match unsafe { x.y } { _ => {} }",
       "type Bits = <T as ::trelmo::CheckedBitPattern>::Bits;\n"
       "if a {\n"
       "    b;\n"
       "} else {\n"
       "    c;\n"
       "}\n"
       "match unsafe { x.y } {\n"
       "    _ => {}\n"
       "}\n"},
      // Commas break the lines of fields, not of generics or where clauses.
      {"impl X { fn f<'a, T>() where T: A, T: B { g::<'a, T>(a, b); } }",
       "impl X {\n"
       "    fn f<'a, T>() where T: A, T: B {\n"
       "        g::<'a, T>(a, b);\n"
       "    }\n"
       "}\n"},
      // Prefix operators glue to their operand, binary ones do not.
      {"if a <= b && c { x(&[1], -(2), !y) } else { None }",
       "if a <= b && c {\n"
       "    x(&[1], -(2), !y)\n"
       "} else { None }\n"},
      // Short brace groups without statements stay on their line.
      {"struct S { a: u8 } if a { b } else { c } const X: u8 = { 1 };",
       "struct S { a: u8 }\n"
       "if a { b } else { c }\n"
       "const X: u8 = { 1 };\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readable(c.tmpl), c.printed) << c.tmpl;
  }
}

// The readable form only moves whitespace where the tokens still read back
// the same.
TEST(PrinterTest, ReadableTextLexesToTheSameTokens) {
  // These sources hold neighbours that could merge or split if a space were dropped or added. `1
  // .0` is three tokens, for example, but written as `1.0` it would read back as one float
  // literal.
  const char* sources[] = {
      "x.0.1 a . 0 . 1 1 .0 1.0 .x a<b>::c <T as X>::Y f::<T>(&'a x)",
      "-1 - -x & & * ! a!b #[a] #![b] m!{} 'c' b\"\" r#\"x\"# 'a: 'b",
      "impl<T> ::a for B<T> where T: ::c {} a => { b }, c -> d; e",
      "x? a..b 1..2 1.. ..=c <<= >>= a::<>() ; ;",
  };
  for (const char* source : sources) {
    Lexed lexed = lex_for_test(source);
    TokenStream out;
    out.append(lexed.tokens, lexed.tokens.all());
    Text text = print_stream(out, lexed.tokens, nullptr);
    // Spacing is left out of the comparison because the readable form may glue or part
    // punctuation, which changes joint to alone or back without changing the tokens themselves.
    EXPECT_EQ(unspaced_tokens(text.view()), unspaced_tokens(source))
        << "printed: " << text.view();
    Text flat = print_stream_flat(out, lexed.tokens);
    // A stream that copies the whole input must print flat exactly as the range printer prints
    // that input.
    EXPECT_EQ(flat, print_range(lexed.tokens, lexed.tokens.all()));
  }
}

// Builds a stream with each kind of span and prints it with all marks, without call-site marks,
// and with no marks at all. The comment with `é` takes eight columns including its space, so
// `struct` starts at 9 and `S` at 16; counting bytes would give 17.
TEST(PrinterTest, SpansPointAtTheInput) {
  // Columns count characters: the `é` is one.
  //                            1234567 8901234567890123456789012
  Lexed lexed = lex_for_test("/* é */ struct S { a: [u8; 2] }");
  TokenStream out;
  out.copy(1);
  out.ident("Sx", Span::of_token(1));
  out.punct(":");
  // Token 5 is the bracket group, and copying it brings its contents along, each token with its
  // own position.
  out.copy(5);
  // A group's span can name either delimiter: the opening part resolves to column 23 and the
  // closing part to 29.
  out.punct("=", Span::of_token(5, Span::Part::kOpen));
  out.punct("=", Span::of_token(5, Span::Part::kClose));
  // The new group borrows the span of the struct's brace group, so its own braces are marked 1:18
  // and 1:31.
  uint32_t group = out.open_group(Delimiter::kBrace, Span::of_token(2));
  out.literal("1", Span::of_token(2, Span::Part::kClose));
  // The input has only nine tokens, so index 999 resolves to nothing and is marked `?` instead of
  // being looked up.
  out.ident("y", Span::of_token(999));
  out.ident("z", Span::mixed_site());
  out.close_group(group);
  uint32_t site_group = out.open_group(Delimiter::kParenthesis);
  out.ident("w");
  out.close_group(site_group);
  EXPECT_EQ(print_stream(out, lexed.tokens, &lexed.map).view(),
            "S@1:16 Sx@1:16 :@site [@1:23 u8@1:24 ;@1:26 2@1:28 ]@1:29 "
            "=@1:23 =@1:29 {@1:18 1@1:31 y@? z@mixed }@1:31 (@site w@site "
            ")@site\n");
  // Only the call site goes unmarked; a marked token is followed by a
  // space, an unmarked one spaced as without marks.
  EXPECT_EQ(
      print_stream(out, lexed.tokens, &lexed.map, SpanMarks::kSkipCallSite)
          .view(),
      "S@1:16 Sx@1:16 : [@1:23 u8@1:24 ;@1:26 2@1:28 ]@1:29 "
      "=@1:23 =@1:29 {@1:18 1@1:31 y@? z@mixed }@1:31 (w)\n");
  EXPECT_EQ(print_stream(out, lexed.tokens, nullptr).view(),
            "S Sx: [u8; 2] = = { 1 y z } (w)\n");
  EXPECT_EQ(print_stream_flat(out, lexed.tokens).view(),
            "S Sx : [u8 ; 2] = = {1 y z} (w)");
}

// A doc comment is one piece of source but several tokens, and all of them, the closing bracket
// included, point at the comment's start.
TEST(PrinterTest, SpansOfLinesAndDocComments) {
  Lexed lexed = lex_for_test("/// d\nstruct S;\n  ;");
  TokenStream out;
  out.append(lexed.tokens, lexed.tokens.all());
  EXPECT_EQ(print_stream(out, lexed.tokens, &lexed.map).view(),
            "#@1:1 [@1:1 doc@1:1 =@1:1 \" d\"@1:1 ]@1:1\n"
            "struct@2:1 S@2:8 ;@2:9\n"
            ";@3:3\n");
}

TEST(PrinterTest, DeepTreesPrintWithoutRecursion) {
  // Deep enough to tell a walk with its own stack from one that uses a call frame per level.
  const size_t depth = 20000;
  std::string source(depth, '{');
  source.append(depth, '}');
  Lexed lexed = lex_for_test(source);
  TokenStream out;
  out.copy(0);
  // Nested braces print with no spaces between them, so the length is one character per delimiter:
  // 40000.
  EXPECT_EQ(print_stream_flat(out, lexed.tokens).size(), 2 * depth);
  // Indentation stops growing, so the readable text stays linear in size.
  EXPECT_LT(print_stream(out, lexed.tokens, nullptr).size(), 300 * depth);
}

}  // namespace
}  // namespace trelmo::testing
