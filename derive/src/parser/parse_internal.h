// Parser: the recursive-descent reader behind parser.h. Each parse_*.cpp file
// adds the productions of one grammar category to it; they share one cursor
// and one nesting counter.
//
// Conventions of every production:
// - `is_*` / `can_begin_*` / `peek_*` look without consuming and never make
//   errors; productions (`type`, `expr`, `path`, ...) commit and report
//   "expected ..." at the token where they stop.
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

class Parser {
 public:
  explicit Parser(const Cursor& cursor) : c_(cursor) {}
  [[nodiscard]] const Cursor& cursor() const { return c_; }

  // Whole productions used by the public entry points.
  [[nodiscard]] Result<Item> item();
  [[nodiscard]] Result<TypeInfo> type(bool allow_plus);
  [[nodiscard]] Result<PathInfo> path(PathStyle style);
  [[nodiscard]] Result<Expr> expr(bool no_struct);
  [[nodiscard]] Result<TokenRange> where_predicate();
  [[nodiscard]] Result<Attribute> attribute();
  [[nodiscard]] Result<TokenRange> meta_path();
  // Fails with "unexpected token" unless every token has been read.
  [[nodiscard]] Status expect_end() const;

  // The raw position, where ranges begin and end.
  [[nodiscard]] uint32_t pos() const { return c_.pos; }
  [[nodiscard]] bool at_end() const { return eff() >= c_.end; }
  [[nodiscard]] bool is_punct(char c) const;
  // The current punctuation character, or 0 when the token is no punct.
  [[nodiscard]] char punct_char() const;
  // Punctuation spelling `chars`, each character joint to the next.
  [[nodiscard]] bool is_op(StringView chars) const;
  bool eat_op(StringView chars);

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
  // A single `:` or `=`, not the start of `::`, `==` or `=>`.
  [[nodiscard]] bool is_colon() const;
  [[nodiscard]] bool is_eq() const;
  [[nodiscard]] bool is_ident() const;
  [[nodiscard]] bool is_ident(StringView text) const;
  [[nodiscard]] bool is_ident_at(uint32_t index, StringView text) const;
  bool eat_ident(StringView text);
  [[nodiscard]] bool is_lifetime() const;
  [[nodiscard]] bool is_lifetime_at(uint32_t index) const;
  // Consumes `'` and the identifier; returns the identifier's index.
  uint32_t eat_lifetime();
  [[nodiscard]] bool is_literal() const;
  [[nodiscard]] bool is_group(Delimiter delimiter) const;
  // `-` directly followed by a literal (a negative literal argument).
  [[nodiscard]] bool is_negative_literal() const;
  // `<` that opens generic arguments: not `<=` or `<<=`.
  [[nodiscard]] bool is_generic_lt_at(uint32_t index) const;

  [[nodiscard]] Error error(Text message) const;
  [[nodiscard]] Error error(Diag diag) const;
  // `expected «what»`, at the current token.
  [[nodiscard]] Error expected(StringView what) const;
  [[nodiscard]] Error too_deep() const;
  // Fails with `expected «what»` unless `eat_op(chars)` succeeds.
  [[nodiscard]] Status expect_op(StringView chars, StringView what);

  // Counts one level of nesting while it lives.
  class Nest {
   public:
    explicit Nest(Parser& parser) : parser_(parser) { ++parser_.depth_; }
    ~Nest() { --parser_.depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;
    [[nodiscard]] bool ok() const { return parser_.depth_ <= kMaxNestingDepth; }

   private:
    Parser& parser_;
  };

  // Runs `body` with the cursor inside the group at `group`, then leaves
  // the cursor after the group.
  template <typename Body>
  auto in_group(TokenIndex group, Body&& body) -> decltype(body()) {
    return in_group(group.index(), body);
  }
  template <typename Body>
  auto in_group(uint32_t group, Body&& body) -> decltype(body()) {
    Cursor saved = c_;
    c_ = Cursor::inside(buf(), group);
    auto result = body();
    saved.pos = buf()[group].end;
    c_ = saved;
    return result;
  }

  // ---- Attributes (parse_attr.cpp).
  [[nodiscard]] Status outer_attrs(Vec<Attribute>* out);
  [[nodiscard]] Status skip_outer_attrs();

  // ---- Paths (parse_path.cpp).
  [[nodiscard]] bool is_path_ident_at(uint32_t index) const;
  [[nodiscard]] bool is_path_start(PathStyle style) const;
  // After a first segment: `:: segment` repeated, with arguments.
  [[nodiscard]] Status path_tail(PathStyle style, PathInfo* info);
  [[nodiscard]] Status segment_args(PathStyle style, PathInfo* info);
  [[nodiscard]] Status generic_args();
  [[nodiscard]] Status generic_arg();
  [[nodiscard]] Status const_arg();
  [[nodiscard]] bool is_const_arg_start() const;

  // ---- Types and bounds (parse_type.cpp).
  [[nodiscard]] bool can_begin_type() const;
  [[nodiscard]] bool can_begin_bound() const;
  // `allow_empty`: zero bounds are accepted (`T:`).
  [[nodiscard]] Status bounds(bool allow_plus, bool allow_empty);
  [[nodiscard]] Status bound();
  [[nodiscard]] Status bound_trait();
  [[nodiscard]] Status bare_fn();
  [[nodiscard]] Status bare_fn_params();
  [[nodiscard]] Status type_list();

  // ---- Generics (parse_generics.cpp).
  [[nodiscard]] Status generics(Generics* out);
  [[nodiscard]] Status generic_param(GenericParam* out);
  [[nodiscard]] Status const_param_default();
  [[nodiscard]] Status lifetime_bounds();
  // `for<'a, ...>`.
  [[nodiscard]] Status for_binder();
  [[nodiscard]] Status where_clause(Generics* out);
  [[nodiscard]] bool can_begin_predicate() const;

  // ---- Expressions (parse_expr.cpp).
  [[nodiscard]] bool can_begin_expr(bool no_struct) const;
  [[nodiscard]] Result<Expr> expr_bp(int min_prec, bool no_struct);
  [[nodiscard]] Result<Expr> unary(bool no_struct);
  [[nodiscard]] Result<Expr> primary(bool no_struct);
  [[nodiscard]] Result<Expr> postfix(Expr base);
  [[nodiscard]] Result<Expr> keyword_expr(bool no_struct, bool* matched);
  [[nodiscard]] Status if_expr();
  [[nodiscard]] Status closure(bool no_struct);
  [[nodiscard]] Status expect_block(StringView what);
  [[nodiscard]] Status expr_list();
  [[nodiscard]] Status struct_literal_fields();
  [[nodiscard]] Status array_contents();

  // ---- Patterns (parse_pattern.cpp).
  [[nodiscard]] Status pattern_top();
  [[nodiscard]] Status pattern_no_alt();
  [[nodiscard]] Status pattern_list();
  [[nodiscard]] Status pattern_range_tail();
  [[nodiscard]] Status pattern_range_end();

  // ---- Items (parse_item.cpp).
  [[nodiscard]] Status visibility(TokenRange* out);
  [[nodiscard]] bool is_visibility_group(uint32_t group) const;
  [[nodiscard]] Status name(TokenIndex* index, StringView* text);
  // `kind` is kNamed or kUnnamed.
  [[nodiscard]] Status fields(FieldsKind kind, Fields* out);
  [[nodiscard]] Status variants(Item* item);

  Cursor c_;
  int depth_ = 0;
};

}  // namespace trelmo

#endif  // TRELMO_PARSER_PARSE_INTERNAL_H_
