// Encoding the answer: runs of sibling trees made at the call site become
// one text entry, or a reference to an earlier run of the same text;
// everything else an entry per token.
#include <cstring>

#include "base/string_view.h"
#include "base/vec.h"
#include "tokens/token_stream.h"
#include "wire/wire.h"

namespace trelmo {

namespace {

// Writers into a buffer sized by OutputEncoding: no check and no growth per
// byte, which was half the cost of a small derive call.
uint8_t* encoding_write_u32(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
  at[2] = static_cast<uint8_t>(value >> 16);
  at[3] = static_cast<uint8_t>(value >> 24);
  return at + 4;
}

uint8_t* encoding_write_text(uint8_t* at, StringView text) {
  at = encoding_write_u32(at, static_cast<uint32_t>(text.size()));
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Whether token `i` alone lexes back from its text into the same token;
// `next_as_text` tells whether the token after it does. What stays
// out: copies and other spans, `$crate` (two tokens as text), negative
// literals (a minus and a literal as text), invisible groups, and
// punctuation whose spacing text would not keep: a quote (a lifetime
// or a character literal depending on what follows), a joint slash (a
// comment), a joint character before a token that is not text.
bool encoding_as_text(const TokenStream& stream, uint32_t i,
                      bool next_as_text) {
  const OutToken& token = stream[i];
  if (!token.span.is_call_site()) return false;
  switch (token.kind) {
    case OutKind::kCopy:
      return false;
    case OutKind::kIdent: {
      StringView text = stream.text(token);
      return !text.empty() && text[0] != '$';
    }
    case OutKind::kLiteral: {
      StringView text = stream.text(token);
      return !text.empty() && text[0] != '-';
    }
    case OutKind::kPunct:
      if (token.punct == '\'') return false;
      if (token.spacing == Spacing::kJoint) {
        return token.punct != '/' && next_as_text;
      }
      return true;
    case OutKind::kGroup:
      return token.delimiter != Delimiter::kNone;
    case OutKind::kText:
      return true;
  }
  return false;
}

// Whether the `count` tokens from `a` and from `b` are the same tokens, so
// that their runs write the same text.
bool encoding_same_tokens(const TokenStream& stream, uint32_t a, uint32_t b,
                          uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) {
    const OutToken& x = stream[a + k];
    const OutToken& y = stream[b + k];
    if (x.kind != y.kind || x.punct != y.punct || x.spacing != y.spacing ||
        x.delimiter != y.delimiter || x.index != y.index ||
        x.text_size != y.text_size || stream.text(x) != stream.text(y)) {
      return false;
    }
  }
  return true;
}

}  // namespace

OutputEncoding::OutputEncoding(const TokenStream& stream, AnswerHeader header)
    : stream_(stream),
      header_(header),
      size_(header == AnswerHeader::kWritten ? kWireHeaderSize + 4 : 4) {
  const uint32_t n = stream.size();
  // A tree travels as text when every token of it can; `outside_after[i]`
  // counts the tokens from i on that cannot, so a group asks its range and
  // token i travels as text when the count does not change over it.
  Vec<uint32_t> outside_after(n + 1, 0);
  auto as_text = [&outside_after](uint32_t i) {
    return outside_after[i] == outside_after[i + 1];
  };
  for (uint32_t i = n; i-- > 0;) {
    bool text = encoding_as_text(stream, i, i + 1 < n && as_text(i + 1));
    if (text && stream[i].kind == OutKind::kGroup) {
      text = outside_after[i + 1] == outside_after[stream.next(i)];
    }
    outside_after[i] = outside_after[i + 1] + (text ? 0 : 1);
  }
  Vec<Close> closes;

  struct Open {
    uint32_t entry;
    uint32_t end;
  };
  Vec<Open> open;
  uint32_t i = 0;
  while (true) {
    while (!open.empty() && open.back().end == i) {
      entries_[open.back().entry].inner =
          static_cast<uint32_t>(entries_.size() - open.back().entry - 1);
      open.pop_back();
    }
    if (i == n) break;
    const uint32_t limit = open.empty() ? n : open.back().end;
    if (as_text(i)) {
      uint32_t end = i;
      while (end < limit && as_text(end)) end = stream.next(end);
      add_run(i, end, &closes);
      i = end;
      continue;
    }
    const OutToken& token = stream[i];
    Entry entry;
    entry.token = i;
    if (token.kind == OutKind::kCopy) {
      // Sibling copies of consecutive input trees travel as one entry.
      uint32_t count = 1;
      while (i + count < limit && stream[i + count].kind == OutKind::kCopy &&
             stream[i + count].index == token.index + count) {
        ++count;
      }
      entry.copies = count;
      entries_.push_back(entry);
      size_ += count == 1 ? 5 : 9;
      i += count;
      continue;
    }
    entries_.push_back(entry);
    switch (token.kind) {
      case OutKind::kCopy:
        break;
      case OutKind::kIdent:
      case OutKind::kLiteral:
        size_ += 9 + token.text_size;
        break;
      case OutKind::kPunct:
        size_ += 7;
        break;
      case OutKind::kGroup:
        size_ += 10;
        open.push_back(
            Open{static_cast<uint32_t>(entries_.size() - 1), stream.next(i)});
        break;
      case OutKind::kText:
        // Always in a run.
        break;
    }
    ++i;
  }
}

// Writes the trees of [begin, end) as source: a space after every token but
// a joint punctuation character, so that identifiers, literals and
// punctuation stay apart exactly where they were apart.
void OutputEncoding::add_run(uint32_t begin, uint32_t end,
                             Vec<Close>* open_groups) {
  Entry entry;
  entry.is_text = true;
  // Templates repeat (one item per field): most runs are an earlier one's
  // tokens again, which the compiler then lexes once.
  for (uint32_t number = 0; number < distinct_runs_.size(); ++number) {
    const DistinctRun& earlier = distinct_runs_[number];
    if (earlier.end - earlier.begin == end - begin &&
        encoding_same_tokens(stream_, earlier.begin, begin, end - begin)) {
      entry.repeats = true;
      entry.text_number = number;
      entries_.push_back(entry);
      size_ += 5;
      return;
    }
  }
  entry.text_offset = static_cast<uint32_t>(text_.size());
  Vec<Close>& closes = *open_groups;  // innermost last; empty between runs
  for (uint32_t k = begin; k < end; ++k) {
    const OutToken& token = stream_[k];
    switch (token.kind) {
      case OutKind::kIdent:
      case OutKind::kLiteral:
      case OutKind::kText:
        text_.append(stream_.text(token)).append(' ');
        break;
      case OutKind::kPunct:
        text_.append(token.punct);
        if (token.spacing != Spacing::kJoint) text_.append(' ');
        break;
      case OutKind::kGroup:
        text_.append(opening_char(token.delimiter)).append(' ');
        closes.push_back(Close{stream_.next(k), closing_char(token.delimiter)});
        break;
      case OutKind::kCopy:
        break;
    }
    // Every group that ends right after this token closes here.
    while (!closes.empty() && closes.back().end == k + 1) {
      text_.append(closes.back().c).append(' ');
      closes.pop_back();
    }
  }
  entry.text_size = static_cast<uint32_t>(text_.size()) - entry.text_offset;
  entry.text_number = static_cast<uint32_t>(distinct_runs_.size());
  distinct_runs_.push_back(DistinctRun{begin, end});
  entries_.push_back(entry);
  size_ += 5 + entry.text_size;
}

void OutputEncoding::write(uint8_t* out) const {
  uint8_t* at = out;
  if (header_ == AnswerHeader::kWritten) {
    std::memcpy(at, kWireAnswerMark, sizeof kWireAnswerMark);
    at = encoding_write_u32(at + sizeof kWireAnswerMark, kWireFormatVersion);
  }
  at = encoding_write_u32(at, static_cast<uint32_t>(entries_.size()));
  for (const Entry& entry : entries_) {
    if (entry.repeats) {
      *at++ = kWireRepeatTag;
      at = encoding_write_u32(at, entry.text_number);
      continue;
    }
    if (entry.is_text) {
      *at++ = kWireTextTag;
      at = encoding_write_text(
          at, text_.view().substr(entry.text_offset, entry.text_size));
      continue;
    }
    const OutToken& token = stream_[entry.token];
    if (entry.copies > 1) {
      *at++ = kWireCopiesTag;
      at = encoding_write_u32(at, token.index);
      at = encoding_write_u32(at, entry.copies);
      continue;
    }
    *at++ = static_cast<uint8_t>(token.kind);
    switch (token.kind) {
      case OutKind::kCopy:
        at = encoding_write_u32(at, token.index);
        break;
      case OutKind::kIdent:
      case OutKind::kLiteral:
        at = encoding_write_u32(at, token.span.raw());
        at = encoding_write_text(at, stream_.text(token));
        break;
      case OutKind::kPunct:
        at = encoding_write_u32(at, token.span.raw());
        *at++ = static_cast<uint8_t>(token.punct);
        *at++ = static_cast<uint8_t>(token.spacing);
        break;
      case OutKind::kGroup:
        at = encoding_write_u32(at, token.span.raw());
        *at++ = static_cast<uint8_t>(token.delimiter);
        at = encoding_write_u32(at, entry.inner);
        break;
      case OutKind::kText:
        // Always in a run.
        break;
    }
  }
}

}  // namespace trelmo
