// The syntax tree of one item declaration: plain value structs that keep the
// token range of each node in the buffer they were parsed from.
#ifndef TRELMO_PARSER_SYNTAX_H_
#define TRELMO_PARSER_SYNTAX_H_

#include <cstdint>

#include "base/string_view.h"
#include "base/vec.h"
#include "tokens/token_buffer.h"
#include "tokens/token_index.h"
#include "tokens/token_stream.h"

namespace trelmo {

enum class AttrStyle : uint8_t {
  kPath,       // #[name]
  kList,       // #[name(...)], #[name[...]], #[name{...}]
  kNameValue,  // #[name = value]
};

// One outer attribute `# [ ... ]`.
struct Attribute {
  TokenIndex pound;    // the '#'
  TokenIndex bracket;  // the [...] group
  TokenRange path;     // the path inside the brackets
  // The path's text when it is exactly one identifier without a leading
  // `::` (`repr`, `trelmo`); empty otherwise.
  StringView single_ident;
  AttrStyle style = AttrStyle::kPath;
  TokenIndex args_group;  // kList: the delimited group after the path
  TokenIndex eq;          // kNameValue: the '='
  TokenRange value;       // kNameValue: the value expression
};

enum class GenericParamKind : uint8_t { kLifetime, kType, kConst };

struct GenericParam {
  GenericParamKind kind = GenericParamKind::kType;
  // The parameter as it stands in the parameter list, without its comma.
  TokenRange whole;
  // The parameter without `= default`: attributes, `const`, name, bounds or
  // type. This is its form in <<impl generics>>.
  TokenRange without_default;
  // `'a` (two tokens) for a lifetime, the identifier otherwise. This is its
  // form in <<type generics>>.
  TokenRange name;
  // The identifier (for a lifetime, the identifier after the quote).
  TokenIndex ident;
  StringView ident_text;
};

// Generics as the pipeline holds them: the parameters as parsed, and a where
// clause whose predicates are output tokens, because the bounds step appends
// predicates made from the trait path and from field types.
struct Generics {
  TokenRange
      params_range;  // `< ... >` including the angle brackets; may be empty
  Vec<GenericParam> params;
  bool has_where_clause = false;
  // The `where` keyword: copied from the input, or made at the call site by
  // the bounds step.
  TokenStream where_token;
  Vec<TokenStream> predicates;
};

enum class FieldsKind : uint8_t { kNamed, kUnnamed, kUnit };

struct Field {
  Vec<Attribute> attrs;
  TokenRange vis;  // empty when inherited
  bool named = false;
  TokenIndex name;  // named fields: the identifier
  StringView name_text;
  TokenRange ty;
  TokenRange whole;
};

struct Fields {
  FieldsKind kind = FieldsKind::kUnit;
  TokenIndex group;  // kNamed, kUnnamed: the braces or parentheses
  Vec<Field> list;
};

struct Variant {
  Vec<Attribute> attrs;
  TokenRange attrs_range;  // every attribute of the variant, as written
  TokenIndex name;
  StringView name_text;
  Fields fields;
  bool has_discriminant = false;
  TokenIndex eq;
  TokenRange discriminant;  // the expression after '='
  TokenRange whole;         // attributes to discriminant, without the comma
};

enum class ItemKind : uint8_t { kStruct, kEnum, kUnion };

struct Item {
  const TokenBuffer* tokens = nullptr;
  Vec<Attribute> attrs;
  TokenRange vis;  // empty when inherited
  ItemKind kind = ItemKind::kStruct;
  TokenIndex keyword;  // `struct`, `enum` or `union`
  TokenIndex name;
  StringView name_text;
  Generics generics;
  Fields fields;          // structs and unions (unions: kNamed)
  TokenIndex body_group;  // enums: the braces around the variants
  Vec<Variant> variants;  // enums
  TokenRange whole;
};

// The shape of an expression, as much as discriminant evaluation needs.
enum class ExprKind : uint8_t {
  kLiteral,    // one literal token (a negative literal token included)
  kNeg,        // `-` operand
  kParen,      // `( operand )`
  kInvisible,  // an invisible group holding exactly one expression
  kOther,
};

struct Expr {
  ExprKind kind = ExprKind::kOther;
  TokenRange range;
  TokenIndex literal;  // kLiteral: the token
  TokenRange operand;  // kNeg, kParen, kInvisible
};

}  // namespace trelmo

#endif  // TRELMO_PARSER_SYNTAX_H_
