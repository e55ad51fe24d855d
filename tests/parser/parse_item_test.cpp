// The item parser: declaration shapes, fields and variants with their
// ranges, visibilities, generics and where clauses, invisible groups, and
// the inputs it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "parser/parse_fixture.h"
#include "parser/parser.h"
#include "support/diagnostic_text.h"
#include "support/lexing.h"

namespace trelmo::testing {
namespace {

// Feeds short Rust declarations to the item parser and checks the kinds, token ranges and error
// text that come back. `parse` builds a fixture and parses its buffer, `item_of` unwraps a success
// and `error_of` describes a refusal; ranges are printed with `text` and often compared with
// source passed through `norm`, so that spacing doesn't matter. The item's ranges are indexes into
// the fixture's buffer, so the two are kept together in one struct and must live equally long.
struct ParsedItem {
  std::unique_ptr<ParseFixture> fixture;
  Result<Item> item;
};

// The buffer stays at the same heap address when the `unique_ptr` is moved, so whatever the item
// refers to in it remains valid after the return.
ParsedItem parse(std::string_view source) {
  std::unique_ptr<ParseFixture> fixture = parse_fixture(source);
  Result<Item> item = parse_item(fixture->tokens);
  return ParsedItem{std::move(fixture), std::move(item)};
}

// The parsed item, failing the test (and giving an empty item) on an error.
const Item& item_of(const ParsedItem& parsed) {
  // `EXPECT_TRUE` is used because `ASSERT_TRUE` returns without a value and can't stand in a
  // function that returns a reference. The streamed message is evaluated only on failure, so
  // `error()` isn't asked of a successful result. The returned reference points into `parsed`,
  // which must outlive it.
  EXPECT_TRUE(parsed.item.ok())
      << describe_error(*parsed.fixture, parsed.item.error());
  return parsed.item.value();
}

std::string text(const ParsedItem& parsed, TokenRange range) {
  return print(parsed.fixture->tokens, range);
}

// An accepted input yields `(parsed)`, so one string serves both the refusals and the depth test's
// successes.
std::string error_of(std::string_view source) {
  ParsedItem parsed = parse(source);
  if (parsed.item.ok()) return "(parsed)";
  return describe_error(*parsed.fixture, parsed.item.error());
}

// The rows fix where a where clause may stand: before the braces of a named struct, after the
// parentheses of a tuple struct, and before the `;` of a unit struct. An empty `{}` or `()` keeps
// its own kind and isn't taken for a unit struct.
TEST(ParseItemTest, StructShapes) {
  struct Case {
    const char* source;
    FieldsKind kind;
    const char* fields;  // field types, separated by " | "
    const char* predicates;
  };
  const Case cases[] = {
      {"struct S;", FieldsKind::kUnit, "", ""},
      {"struct S where T: Copy;", FieldsKind::kUnit, "", "T: Copy"},
      {"struct S {}", FieldsKind::kNamed, "", ""},
      {"struct S { a: u8, b: Vec<u8>, }", FieldsKind::kNamed, "u8 | Vec<u8>",
       ""},
      {"struct S<T> where T: Copy { a: T }", FieldsKind::kNamed, "T",
       "T: Copy"},
      {"struct S();", FieldsKind::kUnnamed, "", ""},
      {"struct S(u8, pub (u8, u16),);", FieldsKind::kUnnamed, "u8 | (u8, u16)",
       ""},
      {"struct S<T>(T) where T: Copy, T: Clone;", FieldsKind::kUnnamed, "T",
       "T: Copy | T: Clone"},
      {"union U { a: u8, b: f32 }", FieldsKind::kNamed, "u8 | f32", ""},
      {"union U<T> where T: Copy { a: T }", FieldsKind::kNamed, "T", "T: Copy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ParsedItem parsed = parse(c.source);
    const Item& item = item_of(parsed);
    EXPECT_EQ(item.fields.kind, c.kind);
    std::string fields;
    for (const Field& field : item.fields.list) {
      if (!fields.empty()) fields += " | ";
      fields += text(parsed, field.ty);
    }
    // `norm` lexes the whole joined list, so the ` | ` added above has to match how the printer
    // spaces a `|` token. With `u8 | Vec<u8>` both sides hold the types in order with one bar
    // between.
    EXPECT_EQ(fields, norm(c.fields));
    std::string predicates;
    for (const TokenStream& predicate : item.generics.predicates) {
      if (!predicates.empty()) predicates += " | ";
      predicates += print(predicate, parsed.fixture->tokens);
    }
    EXPECT_EQ(predicates, norm(c.predicates));
    // The item has to reach the buffer's end, which shows that a closing `;` belongs to it,
    // including one that follows a where clause.
    EXPECT_EQ(item.whole.end, parsed.fixture->tokens.size());
  }
}

TEST(ParseItemTest, NamesKeywordsAndFieldPieces) {
  ParsedItem parsed = parse(
      "#[repr(C)] pub union U { #[doc = \"x\"] pub(crate) a: u8, r#type: u16 "
      "}");
  const Item& item = item_of(parsed);
  EXPECT_EQ(item.kind, ItemKind::kUnion);
  // `keyword` is a token index. `tree` widens it to a range that covers a lone token or, for a
  // group, the token and all its contents, as the `fields.group` check below relies on.
  EXPECT_EQ(text(parsed, parsed.fixture->tokens.tree(item.keyword)), "union");
  EXPECT_EQ(item.name_text, "U");
  EXPECT_EQ(text(parsed, item.vis), "pub");
  ASSERT_EQ(item.attrs.size(), 1u);
  EXPECT_EQ(item.attrs[0].single_ident, "repr");
  ASSERT_EQ(item.fields.list.size(), 2u);
  const Field& a = item.fields.list[0];
  EXPECT_TRUE(a.named);
  EXPECT_EQ(a.name_text, "a");
  EXPECT_EQ(a.attrs.size(), 1u);
  EXPECT_EQ(text(parsed, a.vis), norm("pub(crate)"));
  EXPECT_EQ(text(parsed, a.whole), norm("#[doc = \"x\"] pub(crate) a: u8"));
  EXPECT_EQ(item.fields.list[1].name_text, "r#type");
  EXPECT_TRUE(item.fields.list[1].vis.empty());
  EXPECT_EQ(text(parsed, parsed.fixture->tokens.tree(item.fields.group)),
            norm("{ #[doc = \"x\"] pub(crate) a: u8, r#type: u16 }"));

  // `union` is an identifier anywhere but before an item's name.
  ParsedItem named_union = parse("struct union { union: u8 }");
  EXPECT_EQ(item_of(named_union).name_text, "union");
  EXPECT_EQ(item_of(named_union).kind, ItemKind::kStruct);
}

TEST(ParseItemTest, Visibilities) {
  const char* cases[][2] = {
      {"pub struct S;", "pub"},
      {"pub(crate) struct S;", "pub(crate)"},
      {"pub(self) struct S;", "pub(self)"},
      {"pub(super) struct S;", "pub(super)"},
      {"pub(in crate::a::b) struct S;", "pub(in crate::a::b)"},
      {"struct S;", ""},
      // A `$vis:vis` fragment, possibly empty, is the visibility whole.
      {"$(pub(crate)) struct S;", "pub(crate)"},
      {"$() struct S;", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    ParsedItem parsed = parse(c[0]);
    EXPECT_EQ(text(parsed, item_of(parsed).vis), norm(c[1]));
  }
  // In a tuple struct, parentheses after `pub` are a visibility only for
  // `crate`, `self`, `super` or `in path`.
  ParsedItem tuple = parse(
      "struct S(pub (crate::A), pub(crate) (u8), pub(self) u8, $() u16);");
  const Item& item = item_of(tuple);
  ASSERT_EQ(item.fields.list.size(), 4u);
  // `crate::A` is more than the single word `crate`, so the parentheses hold a type and the
  // visibility ends at `pub`. In the next field `(crate)` does belong to `pub`, and the second
  // pair `(u8)` is the type.
  EXPECT_EQ(text(tuple, item.fields.list[0].vis), "pub");
  EXPECT_EQ(text(tuple, item.fields.list[0].ty), norm("(crate::A)"));
  EXPECT_EQ(text(tuple, item.fields.list[1].vis), norm("pub(crate)"));
  EXPECT_EQ(text(tuple, item.fields.list[1].ty), "(u8)");
  EXPECT_EQ(text(tuple, item.fields.list[2].vis), norm("pub(self)"));
  EXPECT_EQ(text(tuple, item.fields.list[3].ty), "u16");
}

TEST(ParseItemTest, Variants) {
  ParsedItem parsed = parse(
      "enum E { #[a] #[b] A, B(u8, u16) = 3, C { x: u8 }, D = -1 + 2, E() "
      "= f::<u8, u16>() as u8, F {}, }");
  const Item& item = item_of(parsed);
  EXPECT_EQ(item.kind, ItemKind::kEnum);
  ASSERT_EQ(item.variants.size(), 6u);
  const Variant& a = item.variants[0];
  EXPECT_EQ(a.name_text, "A");
  EXPECT_EQ(a.attrs.size(), 2u);
  EXPECT_EQ(text(parsed, a.attrs_range), norm("#[a] #[b]"));
  EXPECT_EQ(a.fields.kind, FieldsKind::kUnit);
  EXPECT_FALSE(a.has_discriminant);
  // Attributes count as part of a variant's range, and `attrs_range` covers just them; for `B`,
  // which has none, it is empty.
  EXPECT_EQ(text(parsed, a.whole), norm("#[a] #[b] A"));

  const Variant& b = item.variants[1];
  EXPECT_EQ(b.fields.kind, FieldsKind::kUnnamed);
  EXPECT_EQ(b.fields.list.size(), 2u);
  EXPECT_TRUE(b.has_discriminant);
  EXPECT_EQ(text(parsed, parsed.fixture->tokens.tree(b.eq)), "=");
  EXPECT_EQ(text(parsed, b.discriminant), "3");
  EXPECT_TRUE(b.attrs_range.empty());
  EXPECT_EQ(text(parsed, b.whole), norm("B(u8, u16) = 3"));

  EXPECT_EQ(item.variants[2].fields.kind, FieldsKind::kNamed);
  EXPECT_EQ(item.variants[2].fields.list[0].name_text, "x");
  EXPECT_EQ(text(parsed, item.variants[3].discriminant), norm("-1 + 2"));
  EXPECT_EQ(item.variants[4].fields.kind, FieldsKind::kUnnamed);
  EXPECT_TRUE(item.variants[4].fields.list.empty());
  // The comma in `<u8, u16>` belongs to the generic arguments, so it must not end the
  // discriminant; the one after `as u8` does.
  EXPECT_EQ(text(parsed, item.variants[4].discriminant),
            norm("f::<u8, u16>() as u8"));
  EXPECT_EQ(item.variants[5].fields.kind, FieldsKind::kNamed);
  EXPECT_EQ(
      text(parsed, parsed.fixture->tokens.tree(item.body_group)).substr(0, 1),
      "{");

  ParsedItem empty = parse("enum Never {}");
  EXPECT_TRUE(item_of(empty).variants.empty());
}

// The list puts a `>` in several places where it must not close the parameters: after `for<'x`,
// and twice in `Vec<Vec<T>>`. The trailing comma after `V:` must not add a parameter either.
TEST(ParseItemTest, GenericParameters) {
  ParsedItem parsed = parse(
      "struct G<'a: 'b + 'c, 'b, #[cfg(x)] T: ?Sized + Copy + for<'x> "
      "Fn(&'x u8) + 'static = Default, const N: usize = 3, const M: i32 = -1, "
      "const K: usize = { 1 + 2 }, const P: usize = N, U = Vec<Vec<T>>, V:,> "
      "{ a: T }");
  const Item& item = item_of(parsed);
  struct Expected {
    GenericParamKind kind;
    const char* whole;
    const char* without_default;
    const char* name;
    const char* ident;
  };
  // `without_default` ends before the `=`, so `const N: usize = 3` gives `const N: usize`.
  // Attributes and bounds remain in it, and `V:` keeps its colon though no bound follows. For a
  // lifetime, `name` includes the apostrophe and `ident` doesn't.
  const Expected expected[] = {
      {GenericParamKind::kLifetime, "'a: 'b + 'c", "'a: 'b + 'c", "'a", "a"},
      {GenericParamKind::kLifetime, "'b", "'b", "'b", "b"},
      {GenericParamKind::kType,
       "#[cfg(x)] T: ?Sized + Copy + for<'x> Fn(&'x u8) + 'static = Default",
       "#[cfg(x)] T: ?Sized + Copy + for<'x> Fn(&'x u8) + 'static", "T", "T"},
      {GenericParamKind::kConst, "const N: usize = 3", "const N: usize", "N",
       "N"},
      {GenericParamKind::kConst, "const M: i32 = -1", "const M: i32", "M", "M"},
      {GenericParamKind::kConst, "const K: usize = { 1 + 2 }", "const K: usize",
       "K", "K"},
      {GenericParamKind::kConst, "const P: usize = N", "const P: usize", "P",
       "P"},
      {GenericParamKind::kType, "U = Vec<Vec<T>>", "U", "U", "U"},
      {GenericParamKind::kType, "V:", "V:", "V", "V"},
  };
  ASSERT_EQ(item.generics.params.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].whole);
    const GenericParam& param = item.generics.params[i];
    EXPECT_EQ(param.kind, expected[i].kind);
    EXPECT_EQ(text(parsed, param.whole), norm(expected[i].whole));
    EXPECT_EQ(text(parsed, param.without_default),
              norm(expected[i].without_default));
    EXPECT_EQ(text(parsed, param.name), norm(expected[i].name));
    EXPECT_EQ(param.ident_text, expected[i].ident);
    EXPECT_EQ(text(parsed, parsed.fixture->tokens.tree(param.ident)),
              expected[i].ident);
  }
  // The range includes both angle brackets. Its last three tokens are the `:`, `,` and `>` of
  // `V:,>`, and `params.end` is the index just past them, where the struct's brace group begins.
  TokenRange params = item.generics.params_range;
  EXPECT_EQ(text(parsed, TokenRange{params.begin, params.begin + 1}), "<");
  EXPECT_EQ(text(parsed, TokenRange{params.end - 3, params.end}), norm(":,>"));
  EXPECT_EQ(parsed.fixture->tokens[params.end].delimiter, Delimiter::kBrace);
  EXPECT_FALSE(item.generics.has_where_clause);

  ParsedItem plain = parse("struct P { a: u8 }");
  EXPECT_TRUE(item_of(plain).generics.params_range.empty());
  EXPECT_TRUE(item_of(plain).generics.params.empty());
}

TEST(ParseItemTest, WhereClauses) {
  ParsedItem parsed = parse(
      "struct W<'a, T> where T: Copy, Vec<T>: Clone + 'a, for<'x> &'x T: "
      "Tr<'x>, 'a: 'static + 'a, <T as Tr>::X: Default, T:, { a: T }");
  const Item& item = item_of(parsed);
  EXPECT_TRUE(item.generics.has_where_clause);
  EXPECT_EQ(print(item.generics.where_token, parsed.fixture->tokens), "where");
  ASSERT_EQ(item.generics.where_token.size(), 1u);
  // `where_token` is an output stream, not a range; its single entry copies a token of the
  // fixture's buffer, so printing needs that buffer too.
  EXPECT_EQ(item.generics.where_token[0].kind, OutKind::kCopy);
  const char* predicates[] = {
      "T: Copy",          "Vec<T>: Clone + 'a",    "for<'x> &'x T: Tr<'x>",
      "'a: 'static + 'a", "<T as Tr>::X: Default", "T:"};
  ASSERT_EQ(item.generics.predicates.size(), std::size(predicates));
  for (size_t i = 0; i < std::size(predicates); ++i) {
    EXPECT_EQ(print(item.generics.predicates[i], parsed.fixture->tokens),
              norm(predicates[i]));
  }

  // `where` with nothing after it is a where clause without predicates.
  ParsedItem empty = parse("struct E<T> where { a: T }");
  EXPECT_TRUE(item_of(empty).generics.has_where_clause);
  EXPECT_TRUE(item_of(empty).generics.predicates.empty());
}

TEST(ParseItemTest, WherePredicateLists) {
  // The first string of a row is the source and the rest are the expected predicates, so the lone
  // empty string stands for an empty list with none.
  const std::vector<std::vector<const char*>> accepted = {
      {""},
      {"T: Copy", "T: Copy"},
      {"T: Copy, U: Clone + Send,", "T: Copy", "U: Clone + Send"},
      {"'a: 'b, for<'x> F: Fn(&'x u8) -> u8", "'a: 'b",
       "for<'x> F: Fn(&'x u8) -> u8"},
      {"T:", "T:"},
  };
  for (const auto& c : accepted) {
    SCOPED_TRACE(c[0]);
    std::unique_ptr<ParseFixture> fixture = parse_fixture(c[0]);
    Result<Vec<TokenRange>> result = parse_where_predicates(
        fixture->tokens, fixture->tokens.all(), Span::call_site());
    ASSERT_TRUE(result.ok()) << describe_error(*fixture, result.error());
    ASSERT_EQ(result.value().size(), c.size() - 1);
    for (size_t i = 1; i < c.size(); ++i) {
      EXPECT_EQ(print(fixture->tokens, result.value()[i - 1]), norm(c[i]));
    }
  }
  // One trailing comma is allowed, a second is not: in `T: Copy,,` the comma at column 9 stands
  // where a type should start. The last row runs out of tokens, so its error takes the call-site
  // span passed as the end position and reads `site`.
  const char* refused[][2] = {
      {"T Copy", "1:3 expected `:`"},
      {"T: Copy U: Clone", "1:9 expected `,`"},
      {",", "1:1 expected type"},
      {"T: Copy,,", "1:9 expected type"},
      {"T", "site unexpected end of input, expected `:`"},
  };
  for (const auto& c : refused) {
    std::unique_ptr<ParseFixture> fixture = parse_fixture(c[0]);
    Result<Vec<TokenRange>> result = parse_where_predicates(
        fixture->tokens, fixture->tokens.all(), Span::call_site());
    ASSERT_FALSE(result.ok()) << c[0];
    EXPECT_EQ(describe_error(*fixture, result.error()), c[1]) << c[0];
  }
}

TEST(ParseItemTest, Attributes) {
  ParsedItem parsed = parse(
      "#[repr(C)] #[doc = \"text\"] #[derive[A]] #[a::b{x}] #[::c] #[d] "
      "#[e = 1 + 2] #[$(m(x))] struct S;");
  const Item& item = item_of(parsed);
  ASSERT_EQ(item.attrs.size(), 8u);
  const Attribute& repr = item.attrs[0];
  EXPECT_EQ(repr.style, AttrStyle::kList);
  EXPECT_EQ(repr.single_ident, "repr");
  EXPECT_EQ(text(parsed, parsed.fixture->tokens.tree(repr.pound)), "#");
  EXPECT_EQ(text(parsed, parsed.fixture->tokens.tree(repr.args_group)), "(C)");
  EXPECT_EQ(text(parsed, parsed.fixture->tokens.tree(repr.bracket)),
            norm("[repr(C)]"));

  const Attribute& doc = item.attrs[1];
  EXPECT_EQ(doc.style, AttrStyle::kNameValue);
  EXPECT_EQ(text(parsed, parsed.fixture->tokens.tree(doc.eq)), "=");
  EXPECT_EQ(text(parsed, doc.value), "\"text\"");

  EXPECT_EQ(item.attrs[2].style, AttrStyle::kList);
  EXPECT_EQ(item.attrs[3].style, AttrStyle::kList);
  EXPECT_EQ(text(parsed, item.attrs[3].path), norm("a::b"));
  // `single_ident` needs a path of one plain identifier. `a::b` has two segments and `::c` has a
  // leading `::`, so both leave it empty.
  EXPECT_EQ(item.attrs[3].single_ident, "");
  EXPECT_EQ(item.attrs[4].single_ident, "");
  EXPECT_EQ(item.attrs[5].style, AttrStyle::kPath);
  EXPECT_EQ(item.attrs[5].single_ident, "d");
  EXPECT_EQ(text(parsed, item.attrs[6].value), norm("1 + 2"));
  // `#[$m]` with a `meta` fragment reads the attribute inside the group.
  EXPECT_EQ(item.attrs[7].single_ident, "m");
  EXPECT_EQ(item.attrs[7].style, AttrStyle::kList);
  EXPECT_EQ(text(parsed, item.attrs[7].path), "m");
}

// A list yields a cursor whose `pos` and `end` bound the tokens inside the delimiters; the other
// two styles yield an error whose hint repeats the attribute's own path.
TEST(ParseItemTest, AttributeArguments) {
  ParsedItem parsed = parse(
      "#[repr(C, u8)] #[repr[C]] #[repr] #[a::b] #[repr = \"C\"] struct S;");
  const Item& item = item_of(parsed);
  const TokenBuffer& tokens = parsed.fixture->tokens;
  Result<Cursor> list = attribute_arguments(tokens, item.attrs[0]);
  ASSERT_TRUE(list.ok());
  EXPECT_EQ(text(parsed, TokenRange{list.value().pos, list.value().end}),
            norm("C, u8"));
  // `end_span` is the group's closing delimiter: in `#[repr(C, u8)]` the `)` is at column 13. An
  // error at the end of the arguments can thus point there.
  EXPECT_EQ(fixture_position(*parsed.fixture, list.value().end_span), "1:13");
  Result<Cursor> brackets = attribute_arguments(tokens, item.attrs[1]);
  ASSERT_TRUE(brackets.ok());
  EXPECT_EQ(
      text(parsed, TokenRange{brackets.value().pos, brackets.value().end}),
      "C");

  Result<Cursor> bare = attribute_arguments(tokens, item.attrs[2]);
  ASSERT_FALSE(bare.ok());
  EXPECT_EQ(describe_error(*parsed.fixture, bare.error()),
            "1:29 expected attribute arguments in parentheses: #[repr(...)]");
  Result<Cursor> path = attribute_arguments(tokens, item.attrs[3]);
  ASSERT_FALSE(path.ok());
  EXPECT_EQ(path.error().first_text(),
            "expected attribute arguments in parentheses: #[a::b(...)]");
  // The message covers the path from `a` at column 37 to `b` at column 40, so its end differs from
  // its start.
  EXPECT_EQ(fixture_position(*parsed.fixture, path.error().messages()[0].end),
            "1:40");
  Result<Cursor> name_value = attribute_arguments(tokens, item.attrs[4]);
  ASSERT_FALSE(name_value.ok());
  // With a value present the message points at the `=`, column 50, and not at the path, which
  // starts at column 45.
  EXPECT_EQ(describe_error(*parsed.fixture, name_value.error()),
            "1:50 expected parentheses: #[repr(...)]");
}

TEST(ParseItemTest, InvisibleGroupsInDeclarations) {
  // What `macro_rules!` hands over for `$vis:vis`, `$t:ty`, `$e:expr`.
  ParsedItem parsed = parse(
      "$(pub) struct S<T: $(Copy) = $(u8)> { a: $(Vec<T>), b: $(T)::Assoc, "
      "$(pub(crate)) c: [u8; $(4)] }");
  const Item& item = item_of(parsed);
  ASSERT_EQ(item.fields.list.size(), 3u);
  const TokenBuffer& tokens = parsed.fixture->tokens;
  // A type fragment is the field's type as one token: the group itself.
  TokenRange a = item.fields.list[0].ty;
  // The group token's `end` is the index past its contents, so equality with `a.end` shows that
  // the type takes in the group and nothing after it.
  EXPECT_EQ(tokens[a.begin].kind, TokenKind::kGroup);
  EXPECT_EQ(tokens[a.begin].end, a.end);
  EXPECT_EQ(text(parsed, a), norm("Vec<T>"));
  EXPECT_EQ(text(parsed, item.fields.list[1].ty), norm("T::Assoc"));
  EXPECT_EQ(text(parsed, item.fields.list[2].vis), norm("pub(crate)"));
  EXPECT_EQ(text(parsed, item.fields.list[2].ty), norm("[u8; 4]"));
  EXPECT_EQ(text(parsed, item.generics.params[0].without_default),
            norm("T: Copy"));

  ParsedItem enumeration =
      parse("enum E { $(A) = $(1 + 2), B = $(-1), C = $(x) * 2 }");
  const Item& e = item_of(enumeration);
  ASSERT_EQ(e.variants.size(), 3u);
  EXPECT_EQ(e.variants[0].name_text, "A");
  EXPECT_EQ(text(enumeration, e.variants[0].discriminant), norm("1 + 2"));
  EXPECT_EQ(text(enumeration, e.variants[2].discriminant), norm("x * 2"));

  // An item handed over inside an invisible group is read inside it.
  ParsedItem wrapped = parse("$(#[repr(C)] struct S(u8);)");
  EXPECT_EQ(item_of(wrapped).name_text, "S");
  EXPECT_EQ(item_of(wrapped).attrs.size(), 1u);

  // A fragment that does not hold exactly one type is refused.
  EXPECT_EQ(error_of("struct S { a: $(u8, u16) }"), "1:19 unexpected token");
  // Column 19 is the struct's `}`, not the `)` at column 17: running out inside an invisible group
  // is reported at the end of the visible one around it. In the check above, column 19 is the
  // comma left over after `u8`.
  EXPECT_EQ(error_of("struct S { a: $() }"),
            "1:19 unexpected end of input, expected type");
}

// Each row pairs an input with the whole expected error, position included. When tokens run out
// inside a group the position is its closing delimiter, as in `struct S { a: }` with `}` at column
// 15; at the top level there is none, and the position is `site`.
TEST(ParseItemTest, Refusals) {
  // `union {}` fails at column 1 because `union` counts as a keyword only before a name. `struct S
  // {} ;` fails at the `;`, since a braced struct ends at its brace and nothing may follow the
  // item.
  const char* cases[][2] = {
      {"fn f() {}", "1:1 expected `struct`, `enum` or `union`"},
      {"mod m {}", "1:1 expected `struct`, `enum` or `union`"},
      {"impl S {}", "1:1 expected `struct`, `enum` or `union`"},
      {"pub type T = u8;", "1:5 expected `struct`, `enum` or `union`"},
      {"union {}", "1:1 expected `struct`, `enum` or `union`"},
      {"",
       "site unexpected end of input, expected `struct`, `enum` or `union`"},
      {"#[a]",
       "site unexpected end of input, expected `struct`, `enum` or "
       "`union`"},
      {"struct S; struct T;", "1:11 unexpected token"},
      {"struct S {} ;", "1:13 unexpected token"},
      {"#![inner] struct S;",
       "1:1 an inner attribute is not permitted in this context"},
      {"struct S { #![inner] a: u8 }",
       "1:12 an inner attribute is not permitted in this context"},
      {"# struct S;", "1:3 expected `[`"},
      {"struct S",
       "site unexpected end of input, expected `where`, `{`, `(` "
       "or `;`"},
      {"struct S = u8;", "1:10 expected `where`, `{`, `(` or `;`"},
      {"struct S(u8)", "site unexpected end of input, expected `;`"},
      {"struct S(u8) {}", "1:14 expected `;`"},
      {"struct S where T: Copy [u8];", "1:24 expected `{` or `;`"},
      {"struct S { a u8 }", "1:14 expected `:`"},
      {"struct S { a: u8 b: u8 }", "1:18 expected `,`"},
      {"struct S { a: }", "1:15 unexpected end of input, expected type"},
      {"struct S { fn: u8 }", "1:12 expected identifier, found keyword `fn`"},
      {"struct fn;", "1:8 expected identifier, found keyword `fn`"},
      {"struct 1;", "1:8 expected identifier"},
      {"enum E { A B }", "1:12 expected `,`"},
      {"enum E { A = }", "1:14 unexpected end of input, expected expression"},
      {"enum E;", "1:7 expected `{`"},
      {"union U(u8);", "1:8 expected `{`"},
      {"struct S<T;", "1:11 expected `,` or `>`"},
      {"struct S<1>;", "1:10 expected lifetime, type or const parameter"},
      {"struct S<const N>;", "1:17 expected `:`"},
      {"struct S<T = >;", "1:14 expected type"},
      {"struct S where T Copy;", "1:18 expected `:`"},
      {"#[a b] struct S;", "1:5 unexpected token"},
      {"#[a = ] struct S;", "1:7 unexpected end of input, expected expression"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error_of(c[0]), c[1]) << c[0];
  }
}

// Nesting must end in a returned error, not in stack exhaustion. Each shape is tried at 200
// levels, which parse, and at 300, which don't, so the limit may move between these without
// breaking the test.
TEST(ParseItemTest, NestingDepthLimit) {
  // Repeats `open`, adds `inner` once, then repeats `close`: depth 2 with `Vec<`, `u8` and `>`
  // gives `Vec<Vec<u8>>`. Prefix forms such as `&` pass an empty `close`.
  auto nested = [](int depth, const char* open, const char* inner,
                   const char* close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  const std::pair<const char*, const char*> shapes[][2] = {
      {{"Vec<", ">"}, {"u8", ""}},    {{"&", ""}, {"u8", ""}},
      {{"(", ")"}, {"u8", ""}},       {{"[", "; 1]"}, {"u8", ""}},
      {{"fn() -> ", ""}, {"u8", ""}}, {{"$(", ")"}, {"u8", ""}},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape[0].first);
    std::string fine =
        "struct S { a: " +
        nested(200, shape[0].first, shape[1].first, shape[0].second) + " }";
    EXPECT_EQ(error_of(fine), "(parsed)");
    std::string deep =
        "struct S { a: " +
        nested(300, shape[0].first, shape[1].first, shape[0].second) + " }";
    // A search rather than equality, because `describe_error` puts a position before the message.
    EXPECT_NE(error_of(deep).find(text_of(Diag::kNestingTooDeep)),
              std::string::npos);
  }
  // Each pair wraps the literal `1`. Some put text after it: two levels of the attribute shape
  // give `#[a = #[a = 1] 1] 1`, so the attribute's value is itself an attributed expression.
  const std::pair<const char*, const char*> exprs[] = {
      {"(", ")"},   {"-", ""},         {"[", "]"},
      {"f(", ")"},  {"#[a = ", "] 1"}, {"if ", " {}"},
      {"|x| ", ""}, {"$(", ")"},       {"a = ", ""},
  };
  for (const auto& shape : exprs) {
    SCOPED_TRACE(shape.first);
    std::string fine =
        "enum E { A = " + nested(200, shape.first, "1", shape.second) + " }";
    EXPECT_EQ(error_of(fine), "(parsed)");
    std::string deep =
        "enum E { A = " + nested(300, shape.first, "1", shape.second) + " }";
    EXPECT_NE(error_of(deep).find(text_of(Diag::kNestingTooDeep)),
              std::string::npos);
  }
  // Far past the limit, nothing overflows: the error comes back.
  Lexed very_deep =
      lex_for_test("struct S { a: " + nested(100000, "(", "u8", ")") + " }");
  // This input skips `parse_fixture`, whose copy recurses once per group and would need 100000
  // nested calls here. With no fixture to look up positions in, just the message text is compared.
  Result<Item> result = parse_item(very_deep.tokens);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().first_text(), text_of(Diag::kNestingTooDeep));
}

}  // namespace
}  // namespace trelmo::testing
