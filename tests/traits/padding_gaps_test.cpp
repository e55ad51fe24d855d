// The gap assertions: where the field types leave room for a gap, on any
// target, and so where an assertion stands.
#include <gtest/gtest.h>

#include <string>

#include "support/derive_test.h"

namespace trelmo::testing {
namespace {

// The gaps the expansion asserts, in order: `a|b` between `a` and `b`,
// `|x` after the last field `x`; with `@32,64` when the item is kept only
// where pointers are 32 or 64 bits wide.
std::string pointer_widths_kept(const std::string& out, size_t item) {
  const std::string cfg_end = ",)))] ";
  if (item < cfg_end.size() ||
      out.compare(item - cfg_end.size(), cfg_end.size(), cfg_end) != 0) {
    return "";
  }
  size_t cfg = out.rfind("# [cfg (not (any (", item);
  std::string ruled_out = out.substr(cfg, item - cfg);
  std::string kept;
  for (const char* width : {"16", "32", "64"}) {
    if (ruled_out.find(std::string("\"") + width + "\"") == std::string::npos) {
      kept += (kept.empty() ? "@" : ",") + std::string(width);
    }
  }
  return kept;
}

std::string asserted_gaps(std::string_view source) {
  std::string out = expand_flat(DeriveKind::Pod, source);
  std::string gaps;
  const std::string between = "of padding between the fields `";
  const std::string after = "of padding after the last field `";
  for (size_t at = out.find("of padding "); at != std::string::npos;
       at = out.find("of padding ", at + 1)) {
    if (!gaps.empty()) gaps += ' ';
    if (out.compare(at, between.size(), between) == 0) {
      size_t first = at + between.size();
      size_t first_end = out.find('`', first);
      size_t second = out.find('`', first_end + 1) + 1;
      gaps += out.substr(first, first_end - first) + "|" +
              out.substr(second, out.find('`', second) - second);
    } else if (out.compare(at, after.size(), after) == 0) {
      size_t name = at + after.size();
      gaps += "|" + out.substr(name, out.find('`', name) - name);
    }
    gaps += pointer_widths_kept(out, out.rfind("const _ : () =", at));
  }
  return gaps;
}

TEST(PaddingGapsTest, AssertedWhereTheTypesLeaveRoom) {
  struct Case {
    const char* source;
    const char* gaps;
  };
  const Case cases[] = {
      // Numbers and arrays laid out without padding on every target.
      {"#[repr(C)] struct S { a: [u8; 4], b: u16, c: u16, d: u32 }", ""},
      {"#[repr(C)] struct S(u64, u32, [u16; 2], u8, i8, [[u8; 2]; 3]);", ""},
      {"#[repr(C)] struct S { a: u32, b: () , c: [u64; 0] }", "b|c"},
      // An offset that may not be a multiple of the alignment.
      {"#[repr(C)] struct S { a: u8, b: u16 }", "a|b"},
      {"#[repr(C)] struct S { a: [u8; 4], b: u16, c: u32 }", "b|c"},
      // Larger alignments than the field before, or after a gap, are
      // unknown; smaller ones follow without a gap wherever it lies.
      {"#[repr(C)] struct S { a: u8, b: u64, c: u32, d: u16, e: u8 }",
       "a|b |e"},
      // The end: a size that may not be a multiple of the alignment.
      {"#[repr(C)] struct S { a: u32, b: u8 }", "|b"},
      {"#[repr(C, align(8))] struct S { a: u32 }", "|a"},
      {"#[repr(C, align(8))] struct S { a: u32, b: [u8; 4] }", ""},
      // A last field as aligned as any other ends where the struct does; a
      // pointer-sized integer is as aligned as a `u64` only where pointers
      // are 64 bits wide, so the gap before it is asserted there alone.
      {"#[repr(C)] struct S { a: u8, b: u32, c: usize, d: u64, e: [u64; 2] }",
       "a|b b|c@64 c|d@16,32"},
      {"#[repr(C, align(16))] struct S { a: u8, b: u64 }", "a|b |b"},
      // Packing caps each alignment.
      {"#[repr(C, packed(2))] struct S { a: u16, b: u32, c: u64 }", ""},
      {"#[repr(C, packed(2))] struct S { a: u8, b: u32 }", "a|b"},
      // Types the tokens do not fix: a user's, a pointer-sized integer, a
      // path, a tuple; and the standard library's that they do.
      {"#[repr(C)] struct S { a: u32, b: Word, c: u32 }", "a|b b|c |c"},
      {"#[repr(C)] struct S { a: u8, b: usize }", "a|b"},
      // A pointer-sized integer is the integer of its width on each target:
      // 16-bit pointers leave `d` at an offset of 12, the others a gap.
      {"#[repr(C)] struct S { a: u64, b: usize, c: u16, d: u32 }",
       "c|d@32,64 |d@32,64"},
      {"#[repr(C)] struct S { a: isize, b: [usize; 2], c: u8 }", "|c"},
      {"#[repr(C)] struct S { a: u16, b: (u16, u16) }", "a|b |b"},
      {"#[repr(C)] struct S { a: u32, b: ::core::num::Wrapping<u32>, "
       "c: core::marker::PhantomData<Self>, d: std::mem::ManuallyDrop<[u16; "
       "2]> }",
       ""},
      {"#[repr(C)] struct S { a: u8, b: core::num::Wrapping<u64> }", "a|b"},
      // Raw identifiers, and a primitive's name with the prefix (no longer
      // the primitive).
      {"#[repr(C)] struct S { r#type: u32, b: r#u32 }", "r#type|b |b"},
      // Nothing to assert without fields.
      {"#[repr(C, align(8))] struct S;", ""},
      {"#[repr(C)] struct S {}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(asserted_gaps(c.source), c.gaps);
  }
}

}  // namespace
}  // namespace trelmo::testing
