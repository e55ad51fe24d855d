// Parser: the recursive-descent reader behind parser.h. Each parse_*.cpp file
// adds the productions of one grammar category to it; they share one cursor
// and one nesting counter.
//
// Conventions of every production:
// - `is_*` / `can_begin_*` / `peek_*` look without consuming and never make
//   errors; productions (`type`, `expr`, `path`, ...) commit and report
//   "expected ..." at the token where they stop.
// - A production returns false when it fails, after recording the failure
//   (`fail`, `expected`); the first failure ends the parse, so nothing reads
//   the cursor after one, and the entry points turn the record into the
//   Error. Keeping errors out of the return values keeps every step of the
//   grammar a plain test and branch, without a result to build, move and
//   destroy.
// - Token readers see through invisible (None-delimited) groups that hold a
//   single token tree (or a lifetime) and skip empty ones (see `eff`), so
//   `$name:ident`-like wrapping never changes what is read. Positions where a
//   node begins (a type, an expression, a path, a visibility) instead take a
//   non-empty invisible group whole, as one atom, after checking that its
//   contents are exactly one such node; that keeps every recorded range made
//   of whole token trees.
#ifndef TRELMO_PARSER_PARSE_INTERNAL_H_
#define TRELMO_PARSER_PARSE_INTERNAL_H_

#include <cstdint>

#include "base/result.h"
#include "base/string_view.h"
#include "base/vec.h"
#include "parser/parser.h"
#include "parser/syntax.h"
#include "tokens/token_buffer.h"

namespace trelmo {

enum class PathStyle : uint8_t {
  // Type position: `a::b<T>`, `a::b::<T>`, `Fn(A) -> B`, `<T as Tr>::X`.
  kType,
  // Expression and pattern position: generic arguments only as `::<T>`.
  kExpr,
  // `pub(in a::b)`: plain segments.
  kMod,
  // Attribute paths and keys: plain segments that may be keywords.
  kMeta,
};

// What a path production saw, for the decisions its callers make.
struct PathInfo {
  bool qualified = false;      // `<T as Tr>::X`
  bool leading_colon = false;  // `::a`
  uint32_t segments = 0;
  bool has_args = false;       // any `<...>` or `(...)` arguments
  bool parenthesized = false;  // `Fn(A) -> B`
  // One segment, no `::` before it, at most angle-bracketed arguments: what
  // an associated item constraint (`Item = u8`, `Item: Copy`) starts with.
  [[nodiscard]] bool constraint_name() const {
    return !qualified && !leading_colon && segments == 1 && !parenthesized;
  }
};

struct TypeInfo {
  TokenRange range;
  bool is_path = false;  // a plain path type (not a macro or trait object)
  PathInfo path;
};

// Binding power of binary operators, lowest first; see parse_expr.cpp.
enum ExprPrec : int {
  kPrecAssign = 1,  // = += -= ... (right to left)
  kPrecRange,       // .. ..=
  kPrecOr,          // ||
  kPrecAnd,         // &&
  kPrecCompare,     // == != < > <= >= (not chained)
  kPrecBitOr,       // |
  kPrecBitXor,      // ^
  kPrecBitAnd,      // &
  kPrecShift,       // << >>
  kPrecSum,         // + -
  kPrecProduct,     // * / %
  kPrecCast,        // as
};

// Whether `word` is one of the space-separated `words`.
[[nodiscard]] bool is_word_in(StringView word, const char* words);

// What a failed production recorded: a declared message (with its one
// argument, if it has one) at a token, or at the end of the input as
// "unexpected end of input, <<message>>". Plain data: the message is only
// formatted once the parse has failed.
struct ParseFailure {
  Diag diag = Diag::kUnexpectedToken;
  StringView arg;
  bool has_arg = false;
  bool at_end = false;
  Span span;
};

class Parser {
 public:
  explicit Parser(const Cursor& cursor) : c_(cursor) {}
  [[nodiscard]] const Cursor& cursor() const { return c_; }
  // The error of the failed production.
  [[nodiscard]] Error error() const;

  // Whole productions used by the public entry points.
  [[nodiscard]] bool item(Item* out);
  // `out` may be null for a caller that needs only the extent.
  [[nodiscard]] bool type(bool allow_plus, TypeInfo* out = nullptr);
  [[nodiscard]] bool path(PathStyle style, PathInfo* out = nullptr);
  [[nodiscard]] bool expr(bool no_struct, Expr* out = nullptr);
  [[nodiscard]] bool where_predicate(TokenRange* out);
  [[nodiscard]] bool attribute(Attribute* out);
  [[nodiscard]] bool meta_path(TokenRange* out);
  // Fails with "unexpected token" unless every token has been read.
  [[nodiscard]] bool expect_end();

  // The raw position, where ranges begin and end.
  [[nodiscard]] uint32_t pos() const { return c_.pos; }
  [[nodiscard]] bool at_end() const { return eff() >= c_.end; }
  [[nodiscard]] bool is_punct(char c) const;
  // The current punctuation character, or 0 when the token is no punct.
  [[nodiscard]] char punct_char() const;
  // Punctuation spelling `chars`, each character joint to the next.
  [[nodiscard]] bool is_op(const char* chars) const;
  [[nodiscard]] bool is_op(StringView chars) const;
  bool eat_op(const char* chars);
  bool eat_op(StringView chars);

  // Records a failure at the current token; always false. The argument
  // must outlive the parser (a literal, or token text).
  bool fail(Diag diag);
  bool fail(Diag diag, StringView arg);
  // `expected <<what>>`, at the current token.
  bool expected(const char* what);

 private:
  // ---- Tokens (parse_cursor.cpp).
  [[nodiscard]] const TokenBuffer& buf() const { return *c_.buffer; }
  // The position token readers look at: the raw position with empty
  // invisible groups skipped and single-tree ones entered.
  [[nodiscard]] uint32_t eff() const;
  // The token at `index`, or nullptr past the end of the cursor.
  [[nodiscard]] const Token* at(uint32_t index) const {
    return index < c_.end ? &buf()[index] : nullptr;
  }
  [[nodiscard]] const Token* cur() const { return at(eff()); }
  // Consumes the token tree at eff().
  void advance();
  // Moves the raw position past empty invisible groups.
  void skip_empty_none();
  // A non-empty invisible group at the raw position (a node-start atom).
  [[nodiscard]] bool at_none_group() const;

  [[nodiscard]] bool is_punct_at(uint32_t index, char c) const;
  [[nodiscard]] bool is_op_at(uint32_t index, StringView chars) const;
  [[nodiscard]] bool is_op_at(uint32_t index, const char* chars) const;
  // A single `:` or `=`, not the start of `::`, `==` or `=>`.
  [[nodiscard]] bool is_colon() const;
  [[nodiscard]] bool is_eq() const;
  [[nodiscard]] bool is_ident() const;
  [[nodiscard]] bool is_ident(const char* text) const;
  [[nodiscard]] bool is_ident_at(uint32_t index, const char* text) const;
  // An identifier that is one of the space-separated `words`.
  [[nodiscard]] bool is_ident_in(const char* words) const;
  bool eat_ident(const char* text);
  [[nodiscard]] bool is_lifetime() const;
  [[nodiscard]] bool is_lifetime_at(uint32_t index) const;
  // Consumes `'` and the identifier; returns the identifier's index.
  uint32_t eat_lifetime();
  [[nodiscard]] bool is_literal() const;
  [[nodiscard]] bool is_group(Delimiter delimiter) const;
  // A group of `delimiter` at `index` (none past the end).
  [[nodiscard]] bool is_group_at(uint32_t index, Delimiter delimiter) const;
  // Consumes `!` and the delimited group after it, the rest of a macro
  // invocation `m!(...)` after its path; false, consuming nothing, when the
  // tokens are anything else.
  bool eat_macro_bang();
  // `-` directly followed by a literal (a negative literal argument).
  [[nodiscard]] bool is_negative_literal() const;
  // `<` that opens generic arguments: not `<=` or `<<=`.
  [[nodiscard]] bool is_generic_lt_at(uint32_t index) const;

  // Fails with `expected <<what>>` unless `eat_op(chars)` succeeds.
  [[nodiscard]] bool expect_op(const char* chars, const char* what);
  // Counts one more level of nesting; false, with the failure recorded,
  // past the limit. The caller undoes it with `--depth_` once the nested
  // part is read (a failed parse never reads the count again).
  [[nodiscard]] bool nest();

  // Moves the cursor inside the group at `group` and returns the cursor to
  // go back to, which stands after the group: `c_ = outer` leaves it.
  [[nodiscard]] Cursor enter(uint32_t group);
  [[nodiscard]] Cursor enter(TokenIndex group) { return enter(group.index()); }

  // ---- Attributes (parse_attr.cpp).
  [[nodiscard]] bool outer_attrs(Vec<Attribute>* out);
  [[nodiscard]] bool skip_outer_attrs();

  // ---- Paths (parse_path.cpp).
  [[nodiscard]] bool is_path_ident_at(uint32_t index) const;
  [[nodiscard]] bool is_path_start(PathStyle style) const;
  // After a first segment: `:: segment` repeated, with arguments.
  [[nodiscard]] bool path_tail(PathStyle style, PathInfo* info);
  [[nodiscard]] bool segment_args(PathStyle style, PathInfo* info);
  [[nodiscard]] bool generic_args();
  [[nodiscard]] bool generic_arg();
  [[nodiscard]] bool const_arg();
  [[nodiscard]] bool is_const_arg_start() const;
  // The group at the cursor read as `item, item, ...` with an optional
  // trailing comma, each item by `read`.
  [[nodiscard]] bool comma_list(bool (Parser::*read)());
  // The parenthesized group at the cursor as such a list; *single tells a
  // group of one item without a comma (`(x)`, not `(x,)` or `()`).
  [[nodiscard]] bool paren_list(bool (Parser::*read)(), bool* single);

  // ---- Types and bounds (parse_type.cpp).
  [[nodiscard]] bool can_begin_type() const;
  [[nodiscard]] bool can_begin_bound() const;
  // `allow_empty`: zero bounds are accepted (`T:`).
  [[nodiscard]] bool bounds(bool allow_plus, bool allow_empty);
  [[nodiscard]] bool bound();
  [[nodiscard]] bool bound_trait();
  [[nodiscard]] bool bare_fn();
  // One parameter of a bare function type, `x: u8`, `u8` or `...`.
  [[nodiscard]] bool bare_fn_param();
  // `type(true)`, as a list item.
  [[nodiscard]] bool list_type();
  // `type` without the nesting count that `type` keeps around it.
  [[nodiscard]] bool type_inner(bool allow_plus, TypeInfo* out);
  // `+ bounds` after a type that may start a trait object.
  [[nodiscard]] bool plus_bounds(bool allow_plus);

  // ---- Generics (parse_generics.cpp).
  [[nodiscard]] bool generics(Generics* out);
  [[nodiscard]] bool generic_param(GenericParam* out);
  [[nodiscard]] bool const_param_default();
  void lifetime_bounds();
  // `for<'a, ...>`.
  [[nodiscard]] bool for_binder();
  [[nodiscard]] bool where_clause(Generics* out);
  [[nodiscard]] bool can_begin_predicate() const;

  // ---- Expressions (parse_expr.cpp).
  [[nodiscard]] bool can_begin_expr(bool no_struct) const;
  [[nodiscard]] bool expr_bp(int min_prec, bool no_struct, Expr* out);
  // `expr_bp` one level deeper.
  [[nodiscard]] bool nested_expr_bp(int min_prec, bool no_struct);
  [[nodiscard]] bool unary(bool no_struct, Expr* out);
  [[nodiscard]] bool primary(bool no_struct, Expr* out);
  // The primaries that begin with a word: a label, a keyword, a path.
  [[nodiscard]] bool primary_word(bool no_struct);
  // `..` or `..=` and the range's end, if one follows; `nested` counts a
  // level of nesting for the end.
  [[nodiscard]] bool range_tail(bool no_struct, bool nested);
  [[nodiscard]] bool postfix(Expr* base);
  // Sets *matched to false, consuming nothing, unless at an expression
  // keyword.
  [[nodiscard]] bool keyword_expr(bool no_struct, bool* matched);
  [[nodiscard]] bool if_expr();
  [[nodiscard]] bool closure(bool no_struct);
  [[nodiscard]] bool expect_block(const char* what);
  // `expr(false)`, as a list item.
  [[nodiscard]] bool list_expr();
  [[nodiscard]] bool struct_literal_fields();
  [[nodiscard]] bool array_contents();
  // The group at `group` (an invisible one, or an index's brackets) holds
  // exactly one expression; the cursor then stands after the group.
  [[nodiscard]] bool sole_expr_in(uint32_t group);

  // ---- Patterns (parse_pattern.cpp).
  [[nodiscard]] bool pattern_top();
  [[nodiscard]] bool pattern_no_alt();
  // `pattern_no_alt` without the nesting count that it keeps around it.
  [[nodiscard]] bool pattern_no_alt_inner();
  // The parenthesized or bracketed group at the cursor, of patterns
  // separated by commas.
  [[nodiscard]] bool pattern_list();
  [[nodiscard]] bool pattern_range_tail();
  [[nodiscard]] bool pattern_range_end();
  // A literal, possibly negated: true when one was consumed.
  bool eat_literal_pattern();

  // ---- Items (parse_item.cpp).
  [[nodiscard]] bool visibility(TokenRange* out);
  [[nodiscard]] bool is_visibility_group(uint32_t group) const;
  [[nodiscard]] bool name(TokenIndex* index, StringView* text);
  // `kind` is kNamed or kUnnamed.
  [[nodiscard]] bool fields(FieldsKind kind, Fields* out);
  [[nodiscard]] bool variants(Item* item);
  [[nodiscard]] bool item_body(Item* item);

  Cursor c_;
  int depth_ = 0;
  ParseFailure failure_;
};

}  // namespace trelmo

#endif  // TRELMO_PARSER_PARSE_INTERNAL_H_
