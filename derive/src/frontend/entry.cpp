// The nine entry points, and the compile-error form every failure takes.
#include "frontend/entry.h"

#include "base/check.h"
#include "frontend/byte_eq_hash.h"
#include "frontend/pipeline.h"
#include "parser/parser.h"
#include "traits/any_bit_pattern.h"
#include "traits/checked_bit_pattern.h"
#include "traits/contiguous.h"
#include "traits/no_uninit.h"
#include "traits/pod.h"
#include "traits/transparent_wrapper.h"
#include "traits/zeroable.h"

namespace trelmo {

namespace {

// One function for the seven marker traits, which differ only in `ops`.
Result<TokenStream> derive_marker_trait(const TokenBuffer& input,
                                        const DerivableOps& ops,
                                        DeriveOptions options) {
  Result<Item> item = parse_item(input);
  // The Result holds an Item while this function returns tokens, so the error is taken out and
  // wrapped anew. The cast to an rvalue lets it be moved rather than copied.
  if (!item.ok()) return static_cast<Result<Item>&&>(item).error();
  return expand_derive(static_cast<Item&&>(item.value()), ops, options);
}

// The counterpart of derive_marker_trait for derives that have no DerivableOps: the expander comes
// in as a plain function pointer and only reads the parsed item.
Result<TokenStream> derive_std_trait(
    const TokenBuffer& input, Result<TokenStream> (*expand)(const Item&)) {
  Result<Item> item = parse_item(input);
  if (!item.ok()) return static_cast<Result<Item>&&>(item).error();
  return expand(item.value());
}

// Made while compiling, so that no function is compiled per trait.
constexpr DerivableOps kPodOps = derivable_ops<Pod>();
constexpr DerivableOps kAnyBitPatternOps = derivable_ops<AnyBitPattern>();
constexpr DerivableOps kZeroableOps = derivable_ops<Zeroable>();
constexpr DerivableOps kNoUninitOps = derivable_ops<NoUninit>();
constexpr DerivableOps kCheckedBitPatternOps =
    derivable_ops<CheckedBitPattern>();
constexpr DerivableOps kTransparentWrapperOps =
    derivable_ops<TransparentWrapper>();
constexpr DerivableOps kContiguousOps = derivable_ops<Contiguous>();

}  // namespace

Result<TokenStream> derive_pod(const TokenBuffer& input,
                               DeriveOptions options) {
  return derive_marker_trait(input, kPodOps, options);
}
Result<TokenStream> derive_anybitpattern(const TokenBuffer& input,
                                         DeriveOptions options) {
  return derive_marker_trait(input, kAnyBitPatternOps, options);
}
Result<TokenStream> derive_zeroable(const TokenBuffer& input,
                                    DeriveOptions options) {
  return derive_marker_trait(input, kZeroableOps, options);
}
Result<TokenStream> derive_no_uninit(const TokenBuffer& input,
                                     DeriveOptions options) {
  return derive_marker_trait(input, kNoUninitOps, options);
}
// Serves DeriveKind::CheckedBitPattern: the list in entry.h pairs the two, and the names differ.
Result<TokenStream> derive_maybe_pod(const TokenBuffer& input,
                                     DeriveOptions options) {
  return derive_marker_trait(input, kCheckedBitPatternOps, options);
}
Result<TokenStream> derive_transparent(const TokenBuffer& input,
                                       DeriveOptions options) {
  return derive_marker_trait(input, kTransparentWrapperOps, options);
}
Result<TokenStream> derive_contiguous(const TokenBuffer& input,
                                      DeriveOptions options) {
  return derive_marker_trait(input, kContiguousOps, options);
}
// ByteEq and ByteHash implement standard traits, with no field assertion
// for an option to shape.
Result<TokenStream> derive_byte_eq(const TokenBuffer& input,
                                   DeriveOptions /*options*/) {
  return derive_std_trait(input, &expand_byte_eq);
}
Result<TokenStream> derive_byte_hash(const TokenBuffer& input,
                                     DeriveOptions /*options*/) {
  return derive_std_trait(input, &expand_byte_hash);
}

// The cases come from the same list that makes the enumerators and the entry declarations, so a
// new row there gets its case here. kDeriveCount is a separate constant and must change with the
// list, since ffi_expand compares a number with it before casting to DeriveKind. Numbers follow
// the list's order: 0 runs derive_pod and 8 runs derive_byte_hash.
Result<TokenStream> run_derive(DeriveKind derive, const TokenBuffer& input,
                               DeriveOptions options) {
  switch (derive) {
#define TRELMO_DERIVE_CASE(name, entry) \
  case DeriveKind::name:                \
    return entry(input, options);
    TRELMO_FOR_EACH_DERIVE(TRELMO_DERIVE_CASE)
#undef TRELMO_DERIVE_CASE
  }
  // Every enumerator returns from the switch, so only a value cast from outside the list, such as
  // 9, gets here.
  TRELMO_DCHECK(false);
  return Error::at_call_site(
      diagnostic_message(Diag::kInternalError, "unknown derive"));
}

// Turns either outcome into tokens, so ffi_expand has one kind of answer to encode. The result is
// taken by value so that a successful stream can be moved out of it.
TokenStream answer_tokens(Result<TokenStream> result) {
  if (!result.ok()) return compile_error_form(result.error());
  return std::move(result).value();
}

// Messages become separate macro calls, one after another, so an error with two messages gives two
// compile_error invocations and both are reported. In item position a macro call with braces needs
// no semicolon after it, which is why none is emitted between them.
TokenStream compile_error_form(const Error& error) {
  TokenStream out;
  for (const Message& message : error.messages()) {
    // The leading `::` makes `core` resolve as a crate, so a user's module of that name cannot
    // capture the path.
    out.punct("::", message.start);
    out.ident("core", message.start);
    out.punct("::", message.start);
    out.ident("compile_error", message.start);
    out.punct("!", message.start);
    // The returned index names the open group and must go back to close_group; the literal is
    // appended between the two calls so that it lands inside the braces.
    uint32_t braces = out.open_group(Delimiter::kBrace, message.end);
    out.string_literal(message.text.view(), message.end);
    out.close_group(braces);
  }
  return out;
}

}  // namespace trelmo
