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
  return first + 1 == end &&
         (text == "crate" || text == "self" || text == "super");
}

Status Parser::visibility(TokenRange* out) {
  uint32_t start = c_.pos;
  *out = TokenRange{start, start};
  const Token* raw = at(c_.pos);
  if (raw != nullptr && raw->kind == TokenKind::kGroup &&
      raw->delimiter == Delimiter::kNone) {
    // A `$vis:vis` fragment: an invisible group holding a visibility, or
    // nothing at all for an inherited one.
    uint32_t group = c_.pos;
    if (raw->end == group + 1) {
      c_.pos = raw->end;
      *out = TokenRange{group, c_.pos};
      return {};
    }
    if (!Parser(Cursor::inside(buf(), group)).is_ident("pub")) return {};
    Nest nest(*this);
    if (!nest.ok()) return too_deep();
    TRELMO_TRY(in_group(group, [&]() -> Status {
      TokenRange inner;
      TRELMO_TRY(visibility(&inner));
      return expect_end();
    }));
    *out = TokenRange{group, c_.pos};
    return {};
  }
  if (!is_ident("pub")) return {};
  advance();
  if (is_group(Delimiter::kParenthesis) && is_visibility_group(eff())) {
    TRELMO_TRY(in_group(eff(), [&]() -> Status {
      if (eat_ident("in")) {
        TRELMO_TRY(path(PathStyle::kMod));
      } else {
        advance();
      }
      return expect_end();
    }));
  }
  *out = TokenRange{start, c_.pos};
  return {};
}

Status Parser::name(TokenIndex* index, StringView* text) {
  const Token* token = cur();
  if (token == nullptr || token->kind != TokenKind::kIdent) {
    return expected("identifier");
  }
  if (is_keyword(token->text)) {
    return error(
        diagnostic_message(Diag::kExpectedIdentifierFoundKeyword, token->text));
  }
  // Only a macro can hand over `$crate` here; the compiler refuses it as a
  // name, and names made from it (`$crateBits`) would not be identifiers.
  if (token->text == "$crate") {
    return expected("identifier, found reserved identifier `$crate`");
  }
  if (index != nullptr) *index = TokenIndex(eff());
  if (text != nullptr) *text = token->text;
  advance();
  return {};
}

// `{ name: Type, ... }` or `( Type, ... )`: the same list but for the
// names.
Status Parser::fields(FieldsKind kind, Fields* out) {
  out->kind = kind;
  out->group = TokenIndex(eff());
  return in_group(out->group, [&]() -> Status {
    while (!at_end()) {
      Field field;
      field.named = kind == FieldsKind::kNamed;
      uint32_t start = c_.pos;
      TRELMO_TRY(outer_attrs(&field.attrs));
      TRELMO_TRY(visibility(&field.vis));
      if (field.named) {
        TRELMO_TRY(name(&field.name, &field.name_text));
        if (!is_colon()) return expected("`:`");
        advance();
      }
      TRELMO_TRY_ASSIGN(TypeInfo type_info, type(true));
      field.ty = type_info.range;
      field.whole = TokenRange{start, c_.pos};
      out->list.push_back(std::move(field));
      if (at_end()) break;
      TRELMO_TRY(expect_op(",", "`,`"));
    }
    return Status();
  });
}

Status Parser::variants(Item* item) {
  item->body_group = TokenIndex(eff());
  return in_group(item->body_group, [&]() -> Status {
    while (!at_end()) {
      Variant variant;
      uint32_t start = c_.pos;
      TRELMO_TRY(outer_attrs(&variant.attrs));
      variant.attrs_range = TokenRange{start, c_.pos};
      // The compiler's grammar allows a visibility here and refuses it
      // later; it means nothing to a derive.
      TokenRange vis;
      TRELMO_TRY(visibility(&vis));
      TRELMO_TRY(name(&variant.name, &variant.name_text));
      if (is_group(Delimiter::kBrace)) {
        TRELMO_TRY(fields(FieldsKind::kNamed, &variant.fields));
      } else if (is_group(Delimiter::kParenthesis)) {
        TRELMO_TRY(fields(FieldsKind::kUnnamed, &variant.fields));
      }
      if (is_eq()) {
        variant.has_discriminant = true;
        variant.eq = TokenIndex(eff());
        advance();
        uint32_t value = c_.pos;
        TRELMO_TRY(expr(false));
        variant.discriminant = TokenRange{value, c_.pos};
      }
      variant.whole = TokenRange{start, c_.pos};
      item->variants.push_back(std::move(variant));
      if (at_end()) break;
      TRELMO_TRY(expect_op(",", "`,`"));
    }
    return Status();
  });
}

Result<Item> Parser::item() {
  Item item;
  item.tokens = &buf();
  item.whole = buf().all();
  TRELMO_TRY(outer_attrs(&item.attrs));
  TRELMO_TRY(visibility(&item.vis));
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
  TRELMO_TRY(name(&item.name, &item.name_text));
  TRELMO_TRY(generics(&item.generics));

  switch (item.kind) {
    case ItemKind::kStruct:
      if (is_ident("where")) {
        TRELMO_TRY(where_clause(&item.generics));
        if (is_group(Delimiter::kBrace)) {
          TRELMO_TRY(fields(FieldsKind::kNamed, &item.fields));
        } else if (!eat_op(";")) {
          return expected("`{` or `;`");
        }
      } else if (is_group(Delimiter::kBrace)) {
        TRELMO_TRY(fields(FieldsKind::kNamed, &item.fields));
      } else if (is_group(Delimiter::kParenthesis)) {
        // The where clause of a tuple struct follows its fields.
        TRELMO_TRY(fields(FieldsKind::kUnnamed, &item.fields));
        if (is_ident("where")) {
          TRELMO_TRY(where_clause(&item.generics));
        }
        TRELMO_TRY(expect_op(";", "`;`"));
      } else if (!eat_op(";")) {
        return expected("`where`, `{`, `(` or `;`");
      }
      break;
    case ItemKind::kEnum:
    case ItemKind::kUnion:
      if (is_ident("where")) {
        TRELMO_TRY(where_clause(&item.generics));
      }
      if (!is_group(Delimiter::kBrace)) return expected("`{`");
      if (item.kind == ItemKind::kEnum) {
        TRELMO_TRY(variants(&item));
      } else {
        TRELMO_TRY(fields(FieldsKind::kNamed, &item.fields));
      }
      break;
  }
  TRELMO_TRY(expect_end());
  return item;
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
  return parser.item();
}

}  // namespace trelmo
