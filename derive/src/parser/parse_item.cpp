// One struct, enum or union declaration: attributes, visibility, name,
// generics and body, with the fields and variants of the body.
#include "parser/parse_internal.h"
#include "parser/parser.h"

namespace trelmo {

bool Parser::is_visibility_group(uint32_t group) const {
  // `pub(crate)`, `pub(self)`, `pub(super)`, `pub(in path)`; any other
  // parenthesis after `pub` is a tuple field's type: `pub (u8, u16)`.
  uint32_t first = group + 1;
  uint32_t end = buf()[group].end;
  if (first >= end || buf()[first].kind != TokenKind::kIdent) return false;
  StringView text = buf()[first].text;
  if (text == "in") return true;
  return first + 1 == end && is_word_in(text, "crate self super");
}

bool Parser::visibility(TokenRange* out) {
  uint32_t start = c_.pos;
  *out = TokenRange{start, start};
  if (is_group_at(c_.pos, Delimiter::kNone)) {
    // A `$vis:vis` fragment: an invisible group holding a visibility, or
    // nothing at all for an inherited one.
    uint32_t group = c_.pos;
    if (buf()[group].end == group + 1) {
      c_.pos = group + 1;
    } else {
      if (!Parser(Cursor::inside(buf(), group)).is_ident("pub")) return true;
      if (!nest()) return false;
      Cursor outer = enter(group);
      TokenRange inner;
      if (!visibility(&inner) || !expect_end()) return false;
      c_ = outer;
      --depth_;
    }
  } else if (is_ident("pub")) {
    advance();
    if (is_group(Delimiter::kParenthesis) && is_visibility_group(eff())) {
      Cursor outer = enter(eff());
      if (eat_ident("in")) {
        if (!path(PathStyle::kMod)) return false;
      } else {
        advance();
      }
      if (!expect_end()) return false;
      c_ = outer;
    }
  }
  out->end = c_.pos;
  return true;
}

bool Parser::name(TokenIndex* index, StringView* text) {
  const Token* token = cur();
  if (token == nullptr || token->kind != TokenKind::kIdent) {
    return expected("identifier");
  }
  if (is_keyword(token->text)) {
    return fail(Diag::kExpectedIdentifierFoundKeyword, token->text);
  }
  // Only a macro can hand over `$crate` here; the compiler refuses it as a
  // name, and names made from it (`$crateBits`) would not be identifiers.
  if (token->text == "$crate") {
    return expected("identifier, found reserved identifier `$crate`");
  }
  if (index != nullptr) *index = TokenIndex(eff());
  if (text != nullptr) *text = token->text;
  advance();
  return true;
}

// `{ name: Type, ... }` or `( Type, ... )`: the same list but for the
// names.
bool Parser::fields(FieldsKind kind, Fields* out) {
  out->kind = kind;
  out->group = TokenIndex(eff());
  Cursor outer = enter(out->group);
  while (!at_end()) {
    out->list.push_back(Field());
    Field& field = out->list.back();
    field.named = kind == FieldsKind::kNamed;
    uint32_t start = c_.pos;
    if (!outer_attrs(&field.attrs) || !visibility(&field.vis)) return false;
    if (field.named) {
      if (!name(&field.name, &field.name_text)) return false;
      if (!is_colon()) return expected("`:`");
      advance();
    }
    TypeInfo type_info;
    if (!type(true, &type_info)) return false;
    field.ty = type_info.range;
    field.whole = TokenRange{start, c_.pos};
    if (at_end()) break;
    if (!expect_op(",", "`,`")) return false;
  }
  c_ = outer;
  return true;
}

bool Parser::variants(Item* item) {
  item->body_group = TokenIndex(eff());
  Cursor outer = enter(item->body_group);
  while (!at_end()) {
    item->variants.push_back(Variant());
    Variant& variant = item->variants.back();
    uint32_t start = c_.pos;
    if (!outer_attrs(&variant.attrs)) return false;
    variant.attrs_range = TokenRange{start, c_.pos};
    // The compiler's grammar allows a visibility here and refuses it
    // later; it means nothing to a derive.
    TokenRange vis;
    if (!visibility(&vis) || !name(&variant.name, &variant.name_text)) {
      return false;
    }
    if (is_group(Delimiter::kBrace) || is_group(Delimiter::kParenthesis)) {
      if (!fields(is_group(Delimiter::kBrace) ? FieldsKind::kNamed
                                              : FieldsKind::kUnnamed,
                  &variant.fields)) {
        return false;
      }
    }
    if (is_eq()) {
      variant.has_discriminant = true;
      variant.eq = TokenIndex(eff());
      advance();
      uint32_t value = c_.pos;
      if (!expr(false)) return false;
      variant.discriminant = TokenRange{value, c_.pos};
    }
    variant.whole = TokenRange{start, c_.pos};
    if (at_end()) break;
    if (!expect_op(",", "`,`")) return false;
  }
  c_ = outer;
  return true;
}

// The body after the generics: fields, variants, where clause, `;`.
bool Parser::item_body(Item* item) {
  if (item->kind == ItemKind::kStruct) {
    if (is_ident("where")) {
      if (!where_clause(&item->generics)) return false;
      if (is_group(Delimiter::kBrace)) {
        return fields(FieldsKind::kNamed, &item->fields);
      }
      return eat_op(";") || expected("`{` or `;`");
    }
    if (is_group(Delimiter::kBrace)) {
      return fields(FieldsKind::kNamed, &item->fields);
    }
    if (is_group(Delimiter::kParenthesis)) {
      // The where clause of a tuple struct follows its fields.
      return fields(FieldsKind::kUnnamed, &item->fields) &&
             (!is_ident("where") || where_clause(&item->generics)) &&
             expect_op(";", "`;`");
    }
    return eat_op(";") || expected("`where`, `{`, `(` or `;`");
  }
  if (is_ident("where") && !where_clause(&item->generics)) return false;
  if (!is_group(Delimiter::kBrace)) return expected("`{`");
  if (item->kind == ItemKind::kEnum) return variants(item);
  return fields(FieldsKind::kNamed, &item->fields);
}

bool Parser::item(Item* out) {
  Item& item = *out;
  item.tokens = &buf();
  item.whole = buf().all();
  if (!outer_attrs(&item.attrs) || !visibility(&item.vis)) return false;
  const Token* after = at(eff() + 1);
  if (is_ident("struct")) {
    item.kind = ItemKind::kStruct;
  } else if (is_ident("enum")) {
    item.kind = ItemKind::kEnum;
  } else if (is_ident("union") && after != nullptr &&
             after->kind == TokenKind::kIdent) {
    // `union` is a keyword only before the name.
    item.kind = ItemKind::kUnion;
  } else {
    return expected("`struct`, `enum` or `union`");
  }
  item.keyword = TokenIndex(eff());
  advance();
  return name(&item.name, &item.name_text) && generics(&item.generics) &&
         item_body(&item) && expect_end();
}

Result<Item> parse_item(const TokenBuffer& buffer) {
  Cursor cursor = Cursor::over(buffer, buffer.all(), Span::call_site());
  // An item handed over whole inside an invisible group is read inside it.
  while (cursor.pos < cursor.end &&
         buffer[cursor.pos].kind == TokenKind::kGroup &&
         buffer[cursor.pos].delimiter == Delimiter::kNone &&
         buffer[cursor.pos].end == cursor.end) {
    ++cursor.pos;
  }
  Parser parser(cursor);
  Result<Item> item = Item();
  if (!parser.item(&item.value())) return parser.error();
  return item;
}

}  // namespace trelmo
