// Assertions that name each padding gap of a `repr(C)` struct.
#include "traits/padding_gaps.h"

#include <cstddef>
#include <cstdint>

#include "base/diagnostic.h"
#include "base/text.h"
#include "base/vec.h"
#include "traits/derivable.h"
#include "traits/layout_bounds.h"
#include "traits/self_type.h"

namespace trelmo {

namespace {

// The room the trait library's message buffer needs for the gap's size:
// the twenty digits of the largest `usize`, then " bytes".
constexpr size_t kGapSizeRoom = 26;

// The widths of pointers the language's targets have, in bytes: `usize`
// and `isize` are as wide, and a layout with them follows from it.
constexpr uint32_t kPointerWidthCount = 3;
constexpr uint64_t kPointerBytes[kPointerWidthCount] = {2, 4, 8};
constexpr const char* kPointerWidthPredicates[kPointerWidthCount] = {
    "target_pointer_width = \"16\" ,",
    "target_pointer_width = \"32\" ,",
    "target_pointer_width = \"64\" ,",
};
constexpr uint32_t kAllPointerWidths = (uint32_t{1} << kPointerWidthCount) - 1;

// A gap message cut at its second placeholder, where the compiler writes
// the gap's size: the text before it with the trait's name, the text after
// it with the fields'.
struct GapMessage {
  Text before;
  Text after;
};

GapMessage gap_message(Diag diag, StringView trait_name, StringView first,
                       StringView second) {
  StringView text = diagnostic_text(diag);
  size_t size_at = text.find(StringView("{}"), text.find(StringView("{}")) + 2);
  StringView after = text.substr(size_at + 2, text.size() - size_at - 2);
  GapMessage message;
  message.before = format(text.substr(0, size_at), trait_name);
  message.after =
      second.empty() ? format(after, first) : format(after, first, second);
  return message;
}

// Where a field is named in the struct's own terms: its name, or for a
// tuple field its index, as `offset_of!` takes it.
TokenStream field_designator(const TokenBuffer& buffer, const Field& field,
                             size_t index) {
  TokenStream out;
  if (field.named) {
    out.append(buffer, field.name);
  } else {
    out.unsigned_literal(index);
  }
  return out;
}

Text field_label(const Field& field, size_t index) {
  if (field.named) return Text(field.name_text);
  Text label;
  label.append_decimal(index);
  return label;
}

// The span the compiler reports a gap at: the field's name, or a tuple
// field's type.
Span field_span(const TokenBuffer& buffer, const Field& field) {
  return field.named ? buffer[field.name].span : buffer.first_span(field.ty);
}

// Follows a `repr(C)` layout field by field as far as the field types'
// tokens fix it: the offset while every size so far is known and no gap
// was possible, and a bound of the struct's alignment.
class GapSites {
 public:
  explicit GapSites(const Representation& repr)
      : packing_(repr.has_packing ? repr.packing : 0),
        max_align_(repr.has_alignment ? repr.alignment : 1),
        max_bound_(max_align_) {}

  // Adds the next field; whether a gap can stand before it.
  [[nodiscard]] bool add_field(LayoutBound bound) {
    bool gap_possible = true;
    if (bound.known) {
      uint64_t align = bound.max_align;
      if (packing_ != 0 && packing_ < align) align = packing_;
      // No gap before a field aligned to 1; nor at an offset that is a
      // multiple of the bound, a power of two and so a multiple of the real
      // alignment; nor after a field at least as aligned, which ends at a
      // multiple of its own alignment wherever it starts (alignments grow
      // with the primitive's size on every target, and packing lowers both
      // alike, so the types' own bounds decide).
      gap_possible = align > 1 && !(offset_known_ && offset_ % align == 0) &&
                     bound.max_align > previous_follow_align_;
      if (align > max_align_) max_align_ = align;
      if (bound.max_align > max_bound_) max_bound_ = bound.max_align;
      previous_follow_align_ = bound.follow_align;
    } else {
      all_known_ = false;
      previous_follow_align_ = 0;
    }
    offset_known_ = offset_known_ && bound.size_known && !gap_possible;
    if (offset_known_) {
      // Both terms are at most 2^62: the sum cannot wrap.
      offset_ += bound.size;
      if (offset_ > kLargestOffset) offset_known_ = false;
    }
    return gap_possible;
  }

  // The struct's size is a multiple of its alignment: no gap at the end if
  // the end is one, or if the last field is at least as aligned as the
  // struct (its size being a multiple of its alignment).
  [[nodiscard]] bool end_gap_possible() const {
    if (!all_known_) return true;
    if (offset_known_ && offset_ % max_align_ == 0) return false;
    return previous_follow_align_ < max_bound_;
  }

 private:
  static constexpr uint64_t kLargestOffset = uint64_t{1} << 62;
  uint64_t packing_;
  // Bounds of the struct's alignment: after packing, and of the field
  // types' own alignments (both with the `align(N)`).
  uint64_t max_align_;
  uint64_t max_bound_;
  bool all_known_ = true;
  bool offset_known_ = true;
  uint64_t offset_ = 0;
  // The alignment the previous field has at least, before packing; 0 when
  // its type is not known.
  uint64_t previous_follow_align_ = 0;
};

}  // namespace

TokenStream generate_padding_gap_asserts(const DeriveInput& input,
                                         StringView trait_name) {
  const Item& item = input.item;
  const Vec<Field>& fields = item.fields.list;
  TokenStream out;
  if (!input.repr.kind.is(ReprKind::C) || fields.empty()) return out;
  const TokenBuffer& buffer = *item.tokens;
  SelfType self_type = self_type_of(item);
  TokenStream name;
  name.append(buffer, item.name);
  TokenStream gap_check;
  quote(gap_check, "$0 :: derive :: assert_no_padding_gap",
        {&input.crate_path});

  // Read once, emitted per gap.
  const Template gap_template(
      ":: core :: mem :: offset_of ! ( $0 , $1 ) + "
      ":: core :: mem :: size_of :: < $2 > ( ) , $3 , $4 , $5 ,");
  const Template field_start_template(
      ":: core :: mem :: offset_of ! ( $0 , $1 )");
  const Template struct_end_template(":: core :: mem :: size_of :: < $0 > ( )");

  // `earlier` ends, then `next` (tokens of a `usize`) begins; a gap between
  // them is reported at `span`.
  auto emit_gap = [&](size_t earlier, const TokenStream& next, Span span,
                      uint32_t widths, const GapMessage& message) {
    const Field& field = fields[earlier];
    TokenStream designator = field_designator(buffer, field, earlier);
    TokenStream copied;
    copied.append(buffer, field.ty);
    TokenStream field_type = without_self(copied, self_type);
    TokenStream capacity;
    capacity.unsigned_literal(message.before.size() + message.after.size() +
                              kGapSizeRoom);
    TokenStream before;
    before.string_literal(message.before.view());
    TokenStream after;
    after.string_literal(message.after.view());

    // Left out where pointers are as wide as rules the gap out; kept for
    // any other width, a target's yet unknown one included.
    if (widths != kAllPointerWidths) {
      TokenStream ruled_out;
      for (uint32_t w = 0; w < kPointerWidthCount; ++w) {
        if ((widths & (uint32_t{1} << w)) == 0) {
          quote(ruled_out, kPointerWidthPredicates[w]);
        }
      }
      quote(out, "# [ cfg ( not ( any ( $0 ) ) ) ]", {&ruled_out});
    }
    // The call's parentheses carry the later field's span: a failed
    // evaluation is reported at the call, and so there.
    quote(out, "const _ : ( ) =");
    uint32_t callee = out.open_group(Delimiter::kParenthesis, span);
    quote(out, "$0 :: < $1 >", {&gap_check, &capacity});
    out.close_group(callee);
    uint32_t args = out.open_group(Delimiter::kParenthesis, span);
    gap_template.emit(
        out, {&name, &designator, &field_type, &next, &before, &after});
    out.close_group(args);
    out.punct(";");
  };

  // Where a gap can be at all, for each width of pointers (and so of
  // `usize`): before a field whose offset may not be a multiple of its
  // alignment, and at the end while the struct's size may not be one of the
  // struct's. Only there is an item emitted, so that structs of plain
  // numbers and arrays cost no more than before; and only under the pointer
  // widths where the gap can be, which the compiler's cfg stripping makes
  // free elsewhere.
  Vec<uint32_t> field_widths;
  uint32_t end_widths = 0;
  for (size_t i = 0; i < fields.size(); ++i) field_widths.push_back(0);
  for (uint32_t w = 0; w < kPointerWidthCount; ++w) {
    GapSites sites(input.repr);
    for (size_t i = 0; i < fields.size(); ++i) {
      if (sites.add_field(
              layout_bound(buffer, fields[i].ty, kPointerBytes[w]))) {
        field_widths[i] |= uint32_t{1} << w;
      }
    }
    if (sites.end_gap_possible()) end_widths |= uint32_t{1} << w;
  }
  for (size_t i = 1; i < fields.size(); ++i) {
    if (field_widths[i] == 0) continue;
    TokenStream start;
    TokenStream designator = field_designator(buffer, fields[i], i);
    field_start_template.emit(start, {&name, &designator});
    emit_gap(i - 1, start, field_span(buffer, fields[i]), field_widths[i],
             gap_message(Diag::kPaddingBetweenFields, trait_name,
                         field_label(fields[i - 1], i - 1).view(),
                         field_label(fields[i], i).view()));
  }
  if (end_widths == 0) return out;
  size_t last = fields.size() - 1;
  TokenStream struct_end;
  struct_end_template.emit(struct_end, {&name});
  emit_gap(last, struct_end, field_span(buffer, fields[last]), end_widths,
           gap_message(Diag::kPaddingAfterLastField, trait_name,
                       field_label(fields[last], last).view(), StringView()));
  return out;
}

}  // namespace trelmo
