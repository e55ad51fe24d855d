// Writing `Self` out as the declaration's own type in copied tokens.
#include "traits/self_type.h"

#include "base/string_view.h"
#include "base/vec.h"
#include "parser/generics_print.h"

namespace trelmo {

namespace {

// The match is case-sensitive, so a lowercase `self` is left as it stands.
bool self_is_self_ident(const Token& token) {
  return token.kind == TokenKind::kIdent && token.text == "Self";
}

// Whether the brace group at `group` declares an item of its own, whose
// `Self` is not ours.
bool self_declares_item(const TokenBuffer& buffer, uint32_t group) {
  if (buffer[group].delimiter != Delimiter::kBrace) return false;
  // Stepping by `end` visits the group's direct children only. An item inside a deeper brace group
  // does not count here; the walk in self_append_range tests that group on its own when it reaches
  // it. One keyword at this level is enough to keep the whole group as written.
  for (uint32_t i = group + 1; i < buffer[group].end; i = buffer[i].end) {
    const Token& token = buffer[i];
    if (token.kind != TokenKind::kIdent) continue;
    if (token.text == "impl" || token.text == "trait" ||
        token.text == "struct" || token.text == "enum" ||
        token.text == "union") {
      return true;
    }
  }
  return false;
}

void self_emit_replacement(TokenStream& out, const SelfType& self_type,
                           Span span, bool path_follows) {
  // The name takes the span of the `Self` it replaces, so a compiler error points at what the user
  // wrote.
  out.ident((*self_type.buffer)[self_type.name].text, span);
  if (self_type.type_generics.empty()) return;
  // `S<T>::X` is no path in an expression; `S::<T>::X` is one everywhere.
  if (path_follows) out.punct("::");
  out.append(self_type.type_generics);
}

// The input trees of `range` with `Self` replaced, without recursion: how
// deep the groups nest is the user's choice.
void self_append_range(TokenStream& out, const SelfType& self_type,
                       TokenRange range) {
  const TokenBuffer& buffer = *self_type.buffer;
  // selves[k]: how many `Self` tokens stand in [range.begin, k).
  Vec<uint32_t> selves;
  // Prefix sums let the walk ask of each group whether it holds a `Self` without rescanning its
  // contents. For `Vec < Self >` at tokens 10 to 13, selves is 0, 0, 0, 1, 1, and count(12, 13) =
  // selves[3] - selves[2] = 1.
  selves.push_back(0);
  for (uint32_t i = range.begin; i < range.end; ++i) {
    selves.push_back(selves.back() + (self_is_self_ident(buffer[i]) ? 1 : 0));
  }
  // Takes absolute buffer positions, both within [range.begin, range.end]. The range must
  // therefore hold whole trees: a group reaching past its end would index beyond selves.
  auto count = [&](uint32_t begin, uint32_t end) {
    return selves[end - range.begin] - selves[begin - range.begin];
  };
  if (count(range.begin, range.end) == 0) {
    out.append(buffer, range);
    return;
  }
  struct Open {
    uint32_t group;  // in `out`
    uint32_t end;    // in the input
  };
  Vec<Open> open;
  uint32_t i = range.begin;
  while (true) {
    // Closing comes before the end test, so groups that finish with the range are still closed. In
    // `((Self))` both groups end at the same index and close here one after the other, innermost
    // first.
    while (!open.empty() && open.back().end <= i) {
      out.close_group(open.back().group);
      open.pop_back();
    }
    if (i >= range.end) break;
    const Token& token = buffer[i];
    if (token.kind == TokenKind::kGroup) {
      // A group is copied whole when nothing in it needs replacing or its `Self` belongs to
      // another item; only the remaining groups are opened and rebuilt token by token.
      if (count(i, token.end) == 0 || self_declares_item(buffer, i)) {
        out.append(buffer, i);
        i = token.end;
        continue;
      }
      uint32_t group = out.open_group(token.delimiter, token.span);
      open.push_back(Open{group, token.end});
      ++i;
      continue;
    }
    if (self_is_self_ident(token)) {
      // The `::` must lie in the same group as the `Self`. With type generics `<T>`, `Self::X`
      // becomes `S::<T>::X`, while the single colon of `Self: Copy` gives `S<T>: Copy`.
      uint32_t limit = open.empty() ? range.end : open.back().end;
      bool path_follows =
          i + 2 < limit && buffer[i + 1].kind == TokenKind::kPunct &&
          buffer[i + 1].punct == ':' &&
          buffer[i + 1].spacing == Spacing::kJoint &&
          buffer[i + 2].kind == TokenKind::kPunct && buffer[i + 2].punct == ':';
      self_emit_replacement(out, self_type, token.span, path_follows);
      ++i;
      continue;
    }
    out.append(buffer, i);
    ++i;
  }
}

bool self_is_self_out(const TokenStream& stream, uint32_t i) {
  return stream[i].kind == OutKind::kIdent && stream.text(stream[i]) == "Self";
}

bool self_is_colon(const TokenStream& stream, uint32_t i, bool joint) {
  return stream[i].kind == OutKind::kPunct && stream[i].punct == ':' &&
         (!joint || stream[i].spacing == Spacing::kJoint);
}

// Whether `stream` names `Self` anywhere, its copies' input trees included.
bool self_mentioned(const TokenStream& stream, const TokenBuffer& buffer) {
  // The stream is flat, so this loop also passes through the contents of its groups. A copy holds
  // only an index into the input, so its whole tree has to be looked up in `buffer`.
  for (uint32_t i = 0; i < stream.size(); ++i) {
    const OutToken& token = stream[i];
    if (self_is_self_out(stream, i)) return true;
    if (token.kind != OutKind::kCopy) continue;
    for (uint32_t k = token.index; k < buffer[token.index].end; ++k) {
      if (buffer[k].kind == TokenKind::kIdent && buffer[k].text == "Self") {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// The type generics are printed once here and appended at each replacement. The result keeps a
// pointer to the item's token buffer, which must outlive it.
SelfType self_type_of(const Item& item) {
  SelfType self_type;
  self_type.buffer = item.tokens;
  self_type.name = item.name;
  emit_type_generics(self_type.type_generics, *item.tokens, item.generics);
  return self_type;
}

// `Self` has no meaning in an item outside an impl, so generics and where clause are printed first
// and then rewritten. `self_type` must come from the same item, because copied tokens are looked
// up through its buffer.
FreeItemGenerics free_item_generics(const Item& item,
                                    const SelfType& self_type) {
  const TokenBuffer& buffer = *item.tokens;
  FreeItemGenerics free;
  TokenStream generics;
  emit_impl_generics(generics, buffer, item.generics);
  free.impl_generics = without_self(generics, self_type);
  TokenStream where;
  emit_where_clause(where, item.generics);
  free.where_clause = without_self(where, self_type);
  // For `S<T>` this gives `_: &S<T>`; without generic parameters check_parameter stays empty.
  if (!item.generics.params.empty()) {
    TokenStream name;
    name.append(buffer, item.name);
    quote(free.check_parameter, "_ : & $0 $1",
          {&name, &self_type.type_generics});
  }
  return free;
}

TokenStream without_self(const TokenStream& stream, const SelfType& self_type) {
  const TokenBuffer& buffer = *self_type.buffer;
  // Most types and generics never name `Self`.
  if (!self_mentioned(stream, buffer)) return stream;
  TokenStream out;
  struct Open {
    uint32_t group;  // in `out`
    uint32_t end;    // in `stream`
  };
  Vec<Open> open;
  uint32_t i = 0;
  while (true) {
    while (!open.empty() && open.back().end <= i) {
      out.close_group(open.back().group);
      open.pop_back();
    }
    if (i >= stream.size()) break;
    const OutToken& token = stream[i];
    switch (token.kind) {
      case OutKind::kCopy: {
        // Sibling copies of consecutive input trees are one range, so that
        // a `Self` sees the `::` after it.
        TokenRange range{token.index, buffer[token.index].end};
        uint32_t limit = open.empty() ? stream.size() : open.back().end;
        // Four sibling copies `Self`, `:`, `:`, `X` at input 20 to 23 grow the range from [20, 21)
        // to [20, 24). The limit stops it from taking in tokens beyond the enclosing group.
        while (i + 1 < limit && stream[i + 1].kind == OutKind::kCopy &&
               stream[i + 1].index == range.end) {
          ++i;
          range.end = buffer[range.end].end;
        }
        self_append_range(out, self_type, range);
        break;
      }
      case OutKind::kGroup:
        // The step after the switch moves to the group's first child, or to its end if it is
        // empty, where the next pass closes it.
        open.push_back(
            Open{out.open_group(token.delimiter, token.span), stream.next(i)});
        break;
      case OutKind::kIdent:
        if (self_is_self_out(stream, i)) {
          uint32_t limit = open.empty() ? stream.size() : open.back().end;
          bool path_follows = i + 2 < limit &&
                              self_is_colon(stream, i + 1, true) &&
                              self_is_colon(stream, i + 2, false);
          self_emit_replacement(out, self_type, token.span, path_follows);
          break;
        }
        out.append_leaf(stream, i);
        break;
      case OutKind::kPunct:
      case OutKind::kLiteral:
      case OutKind::kText:  // templates write the type's name, never `Self`
        out.append_leaf(stream, i);
        break;
    }
    // Each case leaves `i` on the last token it consumed, merged copies included, so one step is
    // right for all of them.
    ++i;
  }
  return out;
}

}  // namespace trelmo
