// Layout bounds of field types, read from their tokens.
#include "traits/layout_bounds.h"

#include "base/result.h"
#include "parser/parser.h"
#include "traits/primitive_types.h"

namespace trelmo {

namespace {

LayoutBound known(uint64_t size, uint64_t max_align) {
  LayoutBound bound;
  bound.known = true;
  bound.size_known = true;
  bound.size = size;
  bound.max_align = max_align;
  bound.follow_align = max_align;
  return bound;
}

// `[T; N]`: N elements of T, aligned as T. `inner` is the bracket's inside.
LayoutBound array_bound(const TokenBuffer& buffer, TokenRange inner,
                        uint64_t pointer_bytes) {
  // The length is the last tree, after a `;`.
  uint32_t semicolon = inner.end;
  uint32_t length = inner.end;
  for (uint32_t i = inner.begin; i < inner.end; i = buffer[i].end) {
    if (buffer[i].kind == TokenKind::kPunct && buffer[i].punct == ';') {
      semicolon = i;
    }
  }
  if (semicolon == inner.end) return LayoutBound();
  length = semicolon + 1;
  if (length >= inner.end || buffer[length].end != inner.end ||
      buffer[length].kind != TokenKind::kLiteral) {
    return LayoutBound();
  }
  Result<uint32_t> count =
      integer_literal_u32(buffer[length].text, buffer[length].span);
  if (!count.ok()) return LayoutBound();
  LayoutBound element =
      layout_bound(buffer, TokenRange{inner.begin, semicolon}, pointer_bytes);
  if (!element.known) return LayoutBound();
  LayoutBound array = element;
  uint64_t n = count.value();
  if (n == 0) {
    array.size_known = true;
    array.size = 0;
    return array;
  }
  // No array of a valid type is larger than isize::MAX bytes; a product
  // past that is no layout to reason about.
  if (element.size != 0 && n > (uint64_t{1} << 62) / element.size) {
    array.size_known = false;
  }
  array.size = array.size_known ? element.size * n : 0;
  return array;
}

bool is_punct(const TokenBuffer& buffer, uint32_t i, char c) {
  return buffer[i].kind == TokenKind::kPunct && buffer[i].punct == c;
}

// The standard library's types whose layout is their argument's, written
// as a path (`PhantomData<T>`, `core::num::Wrapping<u64>`): the last
// segment's name and its generic arguments decide.
LayoutBound path_bound(const TokenBuffer& buffer, TokenRange ty,
                       uint64_t pointer_bytes) {
  uint32_t i = ty.begin;
  if (i + 1 < ty.end && is_punct(buffer, i, ':') &&
      is_punct(buffer, i + 1, ':')) {
    i += 2;
  }
  StringView last;
  while (i < ty.end && buffer[i].kind == TokenKind::kIdent) {
    last = buffer[i].text;
    ++i;
    if (i + 1 < ty.end && is_punct(buffer, i, ':') &&
        is_punct(buffer, i + 1, ':')) {
      i += 2;
      continue;
    }
    break;
  }
  // Generic arguments close the type: `<` here, `>` as its last token.
  if (last.empty() || i + 2 >= ty.end || !is_punct(buffer, i, '<') ||
      !is_punct(buffer, ty.end - 1, '>')) {
    return LayoutBound();
  }
  if (last == "PhantomData") return known(0, 1);
  if (last == "Wrapping" || last == "Saturating" || last == "ManuallyDrop" ||
      last == "Reverse") {
    return layout_bound(buffer, TokenRange{i + 1, ty.end - 1}, pointer_bytes);
  }
  return LayoutBound();
}

}  // namespace

LayoutBound layout_bound(const TokenBuffer& buffer, TokenRange ty,
                         uint64_t pointer_bytes) {
  if (ty.empty()) return LayoutBound();
  if (buffer[ty.begin].end != ty.end) {
    return path_bound(buffer, ty, pointer_bytes);
  }
  const Token& token = buffer[ty.begin];
  if (token.kind == TokenKind::kIdent) {
    const PrimitiveType* primitive = find_primitive_type(token.text);
    if (primitive == nullptr) return LayoutBound();
    // A pointer-sized integer has the layout of the integer as wide.
    uint64_t size = primitive->size == 0 ? pointer_bytes : primitive->size;
    return known(size, size);
  }
  if (token.kind != TokenKind::kGroup) return LayoutBound();
  TokenRange inner = buffer.inner(ty.begin);
  switch (token.delimiter) {
    case Delimiter::kBracket:
      return array_bound(buffer, inner, pointer_bytes);
    case Delimiter::kParenthesis:
      // `()`; a tuple's layout is the compiler's choice.
      return inner.empty() ? known(0, 1) : LayoutBound();
    case Delimiter::kNone:
      // A type that a macro passed through as one tree.
      return layout_bound(buffer, inner, pointer_bytes);
    case Delimiter::kBrace:
      break;
  }
  return LayoutBound();
}

}  // namespace trelmo
