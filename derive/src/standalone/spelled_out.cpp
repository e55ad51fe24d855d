// Output streams token by token.
#include "standalone/spelled_out.h"

#include "base/check.h"
#include "lexer/lexer.h"

namespace trelmo {

namespace {

// Visits sibling entries only: `stream.next(i)` steps over a group with its contents, and the
// recursive call covers what lies inside. Recursion depth follows the nesting of the groups.
void spell_range(const TokenStream& stream, uint32_t begin, uint32_t end,
                 TokenStream& out) {
  for (uint32_t i = begin; i < end; i = stream.next(i)) {
    const OutToken& token = stream[i];
    switch (token.kind) {
      case OutKind::kCopy:
        out.copy(token.index);
        break;
      case OutKind::kGroup: {
        // The group is opened and closed anew instead of being carried over with its old length,
        // because a text entry inside it may lex into several tokens. With one text entry that
        // lexes into three tokens, the new group holds three entries, not one.
        uint32_t group = out.open_group(token.delimiter, token.span);
        spell_range(stream, i + 1, stream.next(i), out);
        out.close_group(group);
        break;
      }
      case OutKind::kText: {
        // Text the core wrote lexes; a failed check in test builds.
        Result<TokenBuffer> lexed =
            lex_fragment(stream.text(token), Span::call_site());
        TRELMO_DCHECK(lexed.ok());
        if (lexed.ok()) out.append(lexed.value(), lexed.value().all());
        break;
      }
      case OutKind::kIdent:
      case OutKind::kPunct:
      case OutKind::kLiteral:
        out.append_leaf(stream, i);
        break;
    }
  }
}

}  // namespace

TokenStream spelled_out(const TokenStream& stream) {
  TokenStream out;
  spell_range(stream, 0, stream.size(), out);
  return out;
}

}  // namespace trelmo
