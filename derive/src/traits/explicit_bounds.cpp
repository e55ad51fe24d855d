// Explicit bounds and perfect derive: `#[<<helper>>(bound = "...")]` replaces
// the default bounds by the user's predicates plus one bound per field type.
#include <utility>

#include "parser/generics_print.h"
#include "parser/parser.h"
#include "traits/bounds.h"

namespace trelmo {

namespace {

Error explicit_bounds_error_over(const TokenBuffer& buffer, TokenRange range,
                                 const Text& message) {
  return Error(Text(message.view()), buffer.first_span(range),
               buffer.last_span(range));
}

// The predicates written in the string of `bound = "..."`. Their tokens are
// the string's value as the compiler lexed it, every one spanned at the
// literal.
Result<Vec<TokenStream>> explicit_bounds_parse_predicates(
    const TokenBuffer& buffer, uint32_t literal_index) {
  const Token& literal = buffer[literal_index];
  Result<StringLiteral> string =
      parse_string_literal(literal.text, literal.span);
  if (!string.ok()) return std::move(string).error();
  const LexedString* lexed = buffer.lexed_string(literal_index);
  if (lexed == nullptr || !lexed->lexed) {
    return Error::at(
        diagnostic_message(Diag::kInvalidWherePredicate,
                           diagnostic_text(Diag::kStringNotTokens)),
        literal.span);
  }
  Result<Vec<TokenRange>> predicates =
      parse_where_predicates(buffer, lexed->tokens, literal.span);
  if (!predicates.ok()) {
    return Error::at(diagnostic_message(Diag::kInvalidWherePredicate,
                                        predicates.error().first_text()),
                     literal.span);
  }
  // The string's tokens are no input tokens: appending copies their text.
  Vec<TokenStream> list;
  for (TokenRange predicate : predicates.value()) {
    TokenStream stream;
    stream.append(buffer, predicate);
    list.push_back(std::move(stream));
  }
  return list;
}

// One `#[<<helper>>(bound = "...")]` attribute's predicate list.
Result<Vec<TokenStream>> explicit_bounds_read_attribute(
    const TokenBuffer& buffer, const Attribute& attr, const Text& guidance) {
  if (attr.style != AttrStyle::kList) {
    return explicit_bounds_error_over(buffer, attr.path, guidance);
  }
  // Exactly one `name = value` item, read as a whole; anything else is
  // refused over the whole argument list.
  Cursor args = Cursor::inside(buffer, attr.args_group);
  Result<TokenRange> name = parse_meta_path_at(args);
  bool well_formed = name.ok() && consume_punct(args, "=");
  Result<TokenRange> value =
      well_formed ? parse_expr_at(args) : Result<TokenRange>(TokenRange());
  if (!well_formed || !value.ok() || !args.at_end()) {
    return explicit_bounds_error_over(buffer, buffer.inner(attr.args_group),
                                      guidance);
  }
  // A string in parentheses is not a string literal.
  TokenRange value_range = value.value();
  bool is_string = value_range.end == value_range.begin + 1 &&
                   buffer[value_range.begin].kind == TokenKind::kLiteral &&
                   is_string_literal(buffer[value_range.begin].text);
  if (!is_single_ident(buffer, name.value(), "bound") || !is_string) {
    return explicit_bounds_error_over(buffer, name.value(), guidance);
  }
  return explicit_bounds_parse_predicates(buffer, value_range.begin);
}

}  // namespace

Status collect_explicit_bounds(const TokenBuffer& buffer,
                               const Vec<Attribute>& attrs, StringView helper,
                               Vec<TokenStream>* predicates,
                               uint32_t* attributes) {
  Text guidance = diagnostic_message(Diag::kBoundAttributeForm, helper, helper);
  for (const Attribute& attr : attrs) {
    if (attr.single_ident != helper) continue;
    TRELMO_TRY_ASSIGN(Vec<TokenStream> list,
                      explicit_bounds_read_attribute(buffer, attr, guidance));
    ++*attributes;
    for (TokenStream& predicate : list) {
      predicates->push_back(static_cast<TokenStream&&>(predicate));
    }
  }
  return {};
}

Status apply_explicit_bounds(Item& item, const TokenStream& trait_path,
                             StringView helper,
                             const Vec<Field>* perfect_fields) {
  const TokenBuffer& buffer = *item.tokens;
  Vec<TokenStream> user_predicates;
  uint32_t attributes = 0;
  TRELMO_TRY(collect_explicit_bounds(buffer, item.attrs, helper,
                                     &user_predicates, &attributes));
  // The number of attributes, not of predicates, decides: one empty
  // `bound = ""` already switches to perfect derive.
  if (attributes == 0) {
    add_trait_marker(item.generics, buffer, trait_path);
    return Status::success();
  }

  const Vec<Field>* fields = perfect_fields;
  if (fields == nullptr) {
    switch (item.kind) {
      case ItemKind::kStruct:
        fields = &item.fields.list;
        break;
      case ItemKind::kEnum:
        return Error(Diag::kPerfectDeriveEnums, trait_path.first_span(),
                     trait_path.last_span());
      case ItemKind::kUnion:
        return Error(Diag::kPerfectDeriveUnions, trait_path.first_span(),
                     trait_path.last_span());
    }
  }

  ensure_where_clause(item.generics);
  for (TokenStream& predicate : user_predicates) {
    item.generics.predicates.push_back(static_cast<TokenStream&&>(predicate));
  }
  // Type parameters get no predicate of their own: a parameter is bounded
  // only where the user's predicates or a field type mention it.
  for (const Field& field : *fields) {
    TokenStream predicate;
    predicate.append(buffer, field.ty);
    predicate.punct(":");
    predicate.append(trait_path);
    item.generics.predicates.push_back(static_cast<TokenStream&&>(predicate));
  }
  return Status::success();
}

}  // namespace trelmo
