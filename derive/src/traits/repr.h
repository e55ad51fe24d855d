// Representation hints: every `#[repr(...)]` of an item merged into one
// value, and printed back in canonical form.
#ifndef TRELMO_TRAITS_REPR_H_
#define TRELMO_TRAITS_REPR_H_

#include <cstdint>

#include "base/result.h"
#include "base/string_view.h"
#include "base/vec.h"
#include "parser/parser.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"

namespace trelmo {

// Declared in this order; the 128-bit pair is signed first.
enum class IntegerRepr : uint8_t {
  U8,
  I8,
  U16,
  I16,
  U32,
  I32,
  U64,
  I64,
  I128,
  U128,
  Usize,
  Isize,
};

// The layout-kind hint; `integer` is meaningful for Int and CAndInt only.
struct ReprKind {
  enum Tag : uint8_t { Default, C, Transparent, Int, CAndInt };
  Tag tag = Default;
  IntegerRepr integer = IntegerRepr::U8;

  [[nodiscard]] bool is(Tag t) const { return tag == t; }
  friend bool operator==(ReprKind a, ReprKind b) {
    return a.tag == b.tag &&
           ((a.tag != Int && a.tag != CAndInt) || a.integer == b.integer);
  }
  friend bool operator!=(ReprKind a, ReprKind b) { return !(a == b); }
};

struct Representation {
  ReprKind kind;
  bool has_packing = false;
  uint32_t packing = 0;  // `packed` alone means 1
  bool has_alignment = false;
  uint32_t alignment = 0;  // the largest given

  // True for `transparent`, or packing present and equal to 1: no padding.
  [[nodiscard]] bool padding_free() const {
    return kind.tag == ReprKind::Transparent || (has_packing && packing == 1);
  }
  friend bool operator==(const Representation& a, const Representation& b) {
    return a.kind == b.kind && a.has_packing == b.has_packing &&
           (!a.has_packing || a.packing == b.packing) &&
           a.has_alignment == b.has_alignment &&
           (!a.has_alignment || a.alignment == b.alignment);
  }
};

// Reads every attribute whose path is exactly `repr`, in order, and merges
// them; other attributes are skipped.
[[nodiscard]] Result<Representation> get_repr(const TokenBuffer& buffer,
                                              const Vec<Attribute>& attrs);
// Reads one attribute's argument list (the tokens between its delimiters).
[[nodiscard]] Result<Representation> parse_repr_args(Cursor args);

// Appends `#[repr(...)]` in canonical order: kind, packed(N), align(N).
void emit_repr_attribute(TokenStream& out, const Representation& repr);
// Appends the integer type, written from the root
// (`::core::primitive::u8`).
void emit_integer_type(TokenStream& out, IntegerRepr integer);
// The hint keyword and primitive type name (`u8`, `isize`, ...).
[[nodiscard]] StringView integer_type_name(IntegerRepr integer);

}  // namespace trelmo

#endif  // TRELMO_TRAITS_REPR_H_
