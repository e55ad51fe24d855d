// Representation hints: reading every `#[repr(...)]` of an item, the
// position of each message, and printing a Representation back.
#include "traits/repr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lexer/lexer.h"
#include "parser/parser.h"
#include "standalone/printer.h"
#include "support/derive_test.h"

namespace trelmo::testing {
namespace {

std::string describe(const Representation& repr) {
  static const char* const kTags[] = {"Default", "C", "Transparent", "Int",
                                      "CAndInt"};
  std::string text = kTags[repr.kind.tag];
  if (repr.kind.is(ReprKind::Int) || repr.kind.is(ReprKind::CAndInt)) {
    text += "(" + std::string(integer_type_name(repr.kind.integer)) + ")";
  }
  if (repr.has_packing) text += " packed " + std::to_string(repr.packing);
  if (repr.has_alignment) text += " align " + std::to_string(repr.alignment);
  return text;
}

// What get_repr makes of the attributes of `source`: the described value,
// or `message @start-end`.
std::string read_repr(const std::string& source) {
  Lexed lexed;
  LexError lex_error;
  if (!lex_source(source, &lexed, &lex_error)) return "lexing failed";
  Result<Item> item = parse_item(lexed.tokens);
  if (!item.ok()) {
    return "parse failed: " + std::string(item.error().first_text());
  }
  Result<Representation> repr = get_repr(lexed.tokens, item.value().attrs);
  if (repr.ok()) return describe(repr.value());
  const Message& message = repr.error().messages()[0];
  return std::string(message.text.view()) + " @" +
         span_position(source, message.start) + "-" +
         span_position(source, message.end);
}

std::string printed(const Representation& repr) {
  TokenStream out;
  emit_repr_attribute(out, repr);
  for (uint32_t i = 0; i < out.size(); ++i) {
    EXPECT_TRUE(out[i].span.is_call_site()) << "token " << i;
  }
  return std::string(print_stream_flat(out, TokenBuffer()).view());
}

struct ReprCase {
  const char* attrs;  // written before `struct S;`
  const char* expected;
};

TEST(ReprTest, AcceptedHints) {
  const ReprCase cases[] = {
      {"", "Default"},
      {"#[repr()]", "Default"},
      {"#[repr(C,)]", "C"},
      {"#[repr(transparent)]", "Transparent"},
      {"#[repr(C u8)]", "CAndInt(u8)"},
      {"#[repr(C, u8)]", "CAndInt(u8)"},
      {"#[repr(u8, C)]", "CAndInt(u8)"},
      {"#[repr(i128)]", "Int(i128)"},
      {"#[repr(u128)]", "Int(u128)"},
      {"#[repr(isize)]", "Int(isize)"},
      // Brackets and braces delimit the list like parentheses.
      {"#[repr[C]]", "C"},
      {"#[repr{transparent, align(2)}]", "Transparent align 2"},
      // Kinds, packing and alignment in different attributes add up.
      {"#[repr(C)] #[repr(packed)]", "C packed 1"},
      {"#[repr(align(4))] #[repr(u16)]", "Int(u16) align 4"},
      {"#[derive(Clone)] #[repr(C)] #[doc = \"x\"]", "C"},
      // The last `packed` of one attribute wins; alignments keep the largest.
      {"#[repr(packed, packed(4))]", "Default packed 4"},
      {"#[repr(packed(4), packed)]", "Default packed 1"},
      {"#[repr(align(2), align(8))]", "Default align 8"},
      {"#[repr(align(8), align(2))]", "Default align 8"},
      {"#[repr(align(2))] #[repr(align(8))]", "Default align 8"},
      {"#[repr(align(8))] #[repr(align(2))]", "Default align 8"},
      {"#[repr(C align(4) packed(2))]", "C packed 2 align 4"},
      // `packed` reads parentheses only: `packed [2]` is `packed` and then a
      // bracket where a hint name belongs (see ReprErrors).
      // Literals: any radix, separators and suffix; no range check below
      // 2^32.
      {"#[repr(align(0x10))]", "Default align 16"},
      {"#[repr(align(16u32))]", "Default align 16"},
      {"#[repr(align(0o2_0))]", "Default align 16"},
      {"#[repr(align(0b1_0000_usize))]", "Default align 16"},
      {"#[repr(align(0))]", "Default align 0"},
      {"#[repr(align(3))]", "Default align 3"},
      {"#[repr(packed(4294967295))]", "Default packed 4294967295"},
      {"#[repr(align(4_294_967_295u64))]", "Default align 4294967295"},
      // Only the exact single-segment path `repr` is read.
      {"#[::repr(u8)]", "Default"},
      {"#[other::repr(u8)]", "Default"},
      {"#[r#repr(u8)]", "Default"},
      {"#[Repr(u8)]", "Default"},
  };
  for (const ReprCase& c : cases) {
    std::string source = std::string(c.attrs) + " struct S;";
    SCOPED_TRACE(source);
    EXPECT_EQ(read_repr(source), c.expected);
  }
}

TEST(ReprTest, ReprErrors) {
  // Columns count from 1 in `«attrs» struct S;`; a message at the end of a
  // list points at its closing delimiter.
  const ReprCase cases[] = {
      {"#[repr(u8)] #[repr(C)]", "conflicting representation hints @site-site"},
      {"#[repr(C)] #[repr(C)]", "conflicting representation hints @site-site"},
      {"#[repr(packed)] #[repr(packed(2))]",
       "conflicting representation hints @site-site"},
      {"#[repr(C, C)]",
       "unexpected end of input, duplicate representation hint @1:12-1:12"},
      {"#[repr(C, C, u8)]", "duplicate representation hint @1:12-1:12"},
      {"#[repr(C C)]",
       "unexpected end of input, duplicate representation hint @1:11-1:11"},
      {"#[repr(transparent, C)]",
       "unexpected end of input, duplicate representation hint @1:22-1:22"},
      {"#[repr(u8, i8)]",
       "unexpected end of input, duplicate representation hint @1:14-1:14"},
      {"#[repr(C, u8, C)]",
       "unexpected end of input, duplicate representation hint @1:16-1:16"},
      {"#[repr(u8, u8)]",
       "unexpected end of input, duplicate representation hint @1:14-1:14"},
      // The kind is checked as soon as the name is read.
      {"#[repr(C, C align)]", "duplicate representation hint @1:13-1:13"},
      {"#[repr[C, C]]",
       "unexpected end of input, duplicate representation hint @1:12-1:12"},
      {"#[repr(Rust)]",
       "unexpected end of input, unrecognized representation hint @1:12-1:12"},
      {"#[repr(simd, C)]", "unrecognized representation hint @1:12-1:12"},
      {"#[repr(c)]",
       "unexpected end of input, unrecognized representation hint @1:9-1:9"},
      {"#[repr(r#C)]",
       "unexpected end of input, unrecognized representation hint @1:11-1:11"},
      {"#[repr]",
       "expected attribute arguments in parentheses: #[repr(...)] @1:3-1:3"},
      {"#[repr = \"C\"]", "expected parentheses: #[repr(...)] @1:8-1:8"},
      {"#[repr(5)]", "expected identifier @1:8-1:8"},
      {"#[repr(C,,)]", "expected identifier @1:10-1:10"},
      {"#[repr(packed [2])]", "expected identifier @1:15-1:15"},
      {"#[repr(struct)]",
       "expected identifier, found keyword `struct` @1:8-1:8"},
      {"#[repr(C, _)]", "expected identifier, found keyword `_` @1:11-1:11"},
      {"#[repr(align)]",
       "unexpected end of input, expected parentheses @1:13-1:13"},
      {"#[repr(align = 4)]", "expected parentheses @1:14-1:14"},
      {"#[repr(align[4])]", "expected parentheses @1:13-1:13"},
      {"#[repr(align())]",
       "unexpected end of input, expected integer literal @1:14-1:14"},
      {"#[repr(packed())]",
       "unexpected end of input, expected integer literal @1:15-1:15"},
      {"#[repr(align(x))]", "expected integer literal @1:14-1:14"},
      {"#[repr(align(1.0))]", "expected integer literal @1:14-1:14"},
      {"#[repr(align(\"4\"))]", "expected integer literal @1:14-1:14"},
      {"#[repr(align(-x))]", "expected integer literal @1:14-1:14"},
      {"#[repr(packed(2 4))]", "unexpected token, expected `)` @1:17-1:17"},
      {"#[repr(align(2,))]", "unexpected token, expected `)` @1:15-1:15"},
      {"#[repr(align(4294967296))]",
       "number too large to fit in target type @1:14-1:14"},
      {"#[repr(packed(0x1_0000_0000))]",
       "number too large to fit in target type @1:15-1:15"},
      // The value is read before what follows it.
      {"#[repr(align(4294967296 2))]",
       "number too large to fit in target type @1:14-1:14"},
      // A negative literal spans its sign and its digits.
      {"#[repr(align(-1))]", "invalid digit found in string @1:14-1:15"},
      {"#[repr(packed(-0x2))]", "invalid digit found in string @1:15-1:16"},
      // An attribute's own fault comes before any conflict with the others.
      {"#[repr(C)] #[repr(u8, u8)]",
       "unexpected end of input, duplicate representation hint @1:25-1:25"},
  };
  for (const ReprCase& c : cases) {
    std::string source = std::string(c.attrs) + " struct S;";
    SCOPED_TRACE(source);
    EXPECT_EQ(read_repr(source), c.expected);
  }
}

// What the compiler can hand over but the lexer never makes: a negative
// literal as one token, and hints wrapped in invisible groups.
TEST(ReprTest, CompilerOnlyTokenShapes) {
  auto ident = [](std::string_view text) {
    Token token;
    token.kind = TokenKind::kIdent;
    token.text = text;
    return token;
  };
  auto literal = [](std::string_view text) {
    Token token;
    token.kind = TokenKind::kLiteral;
    token.text = text;
    return token;
  };
  auto comma = [] {
    Token token;
    token.kind = TokenKind::kPunct;
    token.punct = ',';
    return token;
  };
  auto read = [](TokenBuffer& buffer) {
    buffer.mark_all_as_input();
    Result<Representation> repr =
        parse_repr_args(Cursor::over(buffer, buffer.all(), Span::call_site()));
    if (repr.ok()) return describe(repr.value());
    const Message& message = repr.error().messages()[0];
    return std::string(message.text.view()) + " @" +
           std::to_string(message.start.token_index()) + "-" +
           std::to_string(message.end.token_index());
  };

  {
    // align(-4) with `-4` as one literal token (index 2).
    TokenBuffer buffer;
    buffer.push_leaf(ident("align"));
    uint32_t group =
        buffer.open_group(Delimiter::kParenthesis, Span::call_site(), true);
    buffer.push_leaf(literal("-4"));
    buffer.close_group(group);
    EXPECT_EQ(read(buffer), "invalid digit found in string @2-2");
  }
  {
    // C, «u8» and packed(«2») with invisible groups around the fragments.
    TokenBuffer buffer;
    buffer.push_leaf(ident("C"));
    buffer.push_leaf(comma());
    uint32_t none =
        buffer.open_group(Delimiter::kNone, Span::call_site(), true);
    buffer.push_leaf(ident("u8"));
    buffer.close_group(none);
    buffer.push_leaf(comma());
    buffer.push_leaf(ident("packed"));
    uint32_t paren =
        buffer.open_group(Delimiter::kParenthesis, Span::call_site(), true);
    uint32_t inner =
        buffer.open_group(Delimiter::kNone, Span::call_site(), true);
    buffer.push_leaf(literal("2"));
    buffer.close_group(inner);
    buffer.close_group(paren);
    EXPECT_EQ(read(buffer), "CAndInt(u8) packed 2");
  }
}

TEST(ReprTest, PrintsCanonicalAttribute) {
  auto repr = [](ReprKind::Tag tag, IntegerRepr integer, int64_t packing,
                 int64_t alignment) {
    Representation r;
    r.kind = ReprKind{tag, integer};
    if (packing >= 0) {
      r.has_packing = true;
      r.packing = static_cast<uint32_t>(packing);
    }
    if (alignment >= 0) {
      r.has_alignment = true;
      r.alignment = static_cast<uint32_t>(alignment);
    }
    return r;
  };
  struct Case {
    Representation repr;
    const char* expected;
  };
  const Case cases[] = {
      {repr(ReprKind::CAndInt, IntegerRepr::I32, 1, 8),
       "#[repr(C, i32, packed(1), align(8))]"},
      {repr(ReprKind::Transparent, IntegerRepr::U8, -1, -1),
       "#[repr(transparent)]"},
      {repr(ReprKind::Default, IntegerRepr::U8, -1, -1), "#[repr()]"},
      {repr(ReprKind::Default, IntegerRepr::U8, 2, -1), "#[repr(packed(2))]"},
      {repr(ReprKind::Default, IntegerRepr::U8, -1, 4294967295),
       "#[repr(align(4294967295))]"},
      {repr(ReprKind::C, IntegerRepr::U8, -1, 16), "#[repr(C, align(16))]"},
      {repr(ReprKind::Int, IntegerRepr::Usize, -1, -1), "#[repr(usize)]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(tokens_of(printed(c.repr)), tokens_of(c.expected));
    // What is printed reads back as the same value.
    std::string source = printed(c.repr) + " struct S;";
    EXPECT_EQ(read_repr(source), describe(c.repr));
  }
}

TEST(ReprTest, IntegerTypeNames) {
  // Declaration order, with the 128-bit pair signed first.
  const char* const names[] = {"u8",  "i8",  "u16",  "i16",  "u32",   "i32",
                               "u64", "i64", "i128", "u128", "usize", "isize"};
  for (size_t i = 0; i < 12; ++i) {
    IntegerRepr value = static_cast<IntegerRepr>(i);
    // The type is written from the root, `::core::primitive::«name»`, all
    // at the call site.
    TokenStream out;
    emit_integer_type(out, value);
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out.text(out[2]), "core");
    EXPECT_EQ(out.text(out[5]), "primitive");
    EXPECT_EQ(out[8].kind, OutKind::kIdent);
    EXPECT_EQ(out.text(out[8]), names[i]);
    for (uint32_t t = 0; t < out.size(); ++t) {
      EXPECT_TRUE(out[t].span.is_call_site()) << t;
    }
    EXPECT_EQ(integer_type_name(value), names[i]);
    // Each keyword selects the value that prints as it.
    std::string source = "#[repr(" + std::string(names[i]) + ")] struct S;";
    EXPECT_EQ(read_repr(source), "Int(" + std::string(names[i]) + ")");
  }
  EXPECT_EQ(static_cast<int>(IntegerRepr::I128), 8);
  EXPECT_EQ(static_cast<int>(IntegerRepr::Isize), 11);
}

}  // namespace
}  // namespace trelmo::testing
