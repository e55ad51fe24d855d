// Printing tokens back to Rust source text: the readable form of goldens
// and trelmo-expand, and the one-line form of output streams.
#include "standalone/printer.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "base/vec.h"
#include "standalone/spelled_out.h"

namespace trelmo {

namespace {

// Where a printed token points, when spans are printed.
struct PrintPosition {
  enum class Kind : uint8_t {
    kNone,
    kSite,
    kMixedSite,
    kOffset,
    kSiteAtOffset,
    kUnknown
  };
  Kind kind = Kind::kNone;
  uint32_t offset = 0;
};

// Input buffers and output streams are both flattened into one list of
// leaves, openers and closers, so that the layouts below see one shape.
// Invisible groups contribute their inner tokens only.
struct PrintItem {
  enum class Kind : uint8_t { kLeaf, kOpen, kClose };
  Kind kind = Kind::kLeaf;
  TokenKind token = TokenKind::kPunct;  // leaves
  Delimiter delimiter = Delimiter::kNone;
  Spacing spacing = Spacing::kAlone;
  char punct = 0;
  StringView text;
  PrintPosition position;
};

class PrintCollector {
 public:
  PrintCollector(const SourceMap* map, Vec<PrintItem>* items)
      : map_(map), items_(items) {}

  // The trees of `range` of an input buffer, each token at its own place.
  void add_buffer(const TokenBuffer& buffer, TokenRange range) {
    struct Visitor {
      void leaf(uint32_t i) {
        const Token& token = buffer[i];
        collector.add_leaf(token.kind, token.text, token.punct, token.spacing,
                           collector.input_position(i, false));
      }
      void open(uint32_t i) { delimiter(i, PrintItem::Kind::kOpen); }
      void close(uint32_t i) { delimiter(i, PrintItem::Kind::kClose); }
      void delimiter(uint32_t group, PrintItem::Kind kind) {
        PrintItem item;
        item.kind = kind;
        item.delimiter = buffer[group].delimiter;
        item.position =
            collector.input_position(group, kind == PrintItem::Kind::kClose);
        collector.items_->push_back(item);
      }
      PrintCollector& collector;
      const TokenBuffer& buffer;
    };
    Visitor visitor{*this, buffer};
    walk_range(buffer, range, visitor);
  }

  // Output tokens; a copy brings its whole input tree.
  void add_stream(const TokenStream& stream, const TokenBuffer& input) {
    struct Open {
      uint32_t end;
      Delimiter delimiter;
      Span span;
    };
    Vec<Open> open;
    for (uint32_t i = 0; i < stream.size(); ++i) {
      while (!open.empty() && open.back().end <= i) {
        close_new(open.back().delimiter, open.back().span);
        open.pop_back();
      }
      const OutToken& token = stream[i];
      switch (token.kind) {
        case OutKind::kCopy:
          if (token.index < input.size()) {
            add_buffer(input, TokenRange{token.index, input[token.index].end});
          } else {
            add_leaf(TokenKind::kIdent, "<invalid copy>", 0, Spacing::kAlone,
                     PrintPosition{PrintPosition::Kind::kUnknown, 0});
          }
          break;
        case OutKind::kIdent:
          add_leaf(TokenKind::kIdent, stream.text(token), 0, Spacing::kAlone,
                   span_position(token.span, false));
          break;
        case OutKind::kLiteral:
          add_leaf(TokenKind::kLiteral, stream.text(token), 0, Spacing::kAlone,
                   span_position(token.span, false));
          break;
        case OutKind::kPunct:
          add_leaf(TokenKind::kPunct, {}, token.punct, token.spacing,
                   span_position(token.span, false));
          break;
        case OutKind::kText:
          // Spelled out before.
          break;
        case OutKind::kGroup: {
          uint64_t group_end = uint64_t{i} + 1 + token.index;
          if (group_end > stream.size()) group_end = stream.size();
          if (!open.empty() && group_end > open.back().end) {
            group_end = open.back().end;
          }
          if (token.delimiter != Delimiter::kNone) {
            PrintItem item;
            item.kind = PrintItem::Kind::kOpen;
            item.delimiter = token.delimiter;
            item.position = span_position(token.span, false);
            items_->push_back(item);
          }
          open.push_back(Open{static_cast<uint32_t>(group_end), token.delimiter,
                              token.span});
          break;
        }
      }
    }
    while (!open.empty()) {
      close_new(open.back().delimiter, open.back().span);
      open.pop_back();
    }
  }

 private:
  void add_leaf(TokenKind kind, StringView text, char punct, Spacing spacing,
                PrintPosition position) {
    PrintItem item;
    item.token = kind;
    item.text = text;
    item.punct = punct;
    item.spacing = spacing;
    item.position = position;
    items_->push_back(item);
  }

  void close_new(Delimiter delimiter, Span span) {
    if (delimiter == Delimiter::kNone) return;
    PrintItem item;
    item.kind = PrintItem::Kind::kClose;
    item.delimiter = delimiter;
    item.position = span_position(span, true);
    items_->push_back(item);
  }

  PrintPosition input_position(uint32_t index, bool closer) const {
    if (map_ == nullptr) return PrintPosition{};
    if (index >= map_->start.size() || index >= map_->close.size()) {
      return PrintPosition{PrintPosition::Kind::kUnknown, 0};
    }
    uint32_t offset = closer ? map_->close[index] : map_->start[index];
    return PrintPosition{PrintPosition::Kind::kOffset, offset};
  }

  // A whole-token span on a new group puts its opener at the input token's
  // start and its closer at the input token's end.
  PrintPosition span_position(Span span, bool closer) const {
    if (map_ == nullptr) return PrintPosition{};
    if (span.is_call_site()) {
      return PrintPosition{PrintPosition::Kind::kSite, 0};
    }
    if (span.is_mixed_site()) {
      return PrintPosition{PrintPosition::Kind::kMixedSite, 0};
    }
    if (span.is_call_site_at_token()) {
      PrintPosition position = input_position(span.token_index(), closer);
      if (position.kind == PrintPosition::Kind::kOffset) {
        position.kind = PrintPosition::Kind::kSiteAtOffset;
      }
      return position;
    }
    switch (span.part()) {
      case Span::Part::kOpen:
        return input_position(span.token_index(), false);
      case Span::Part::kClose:
        return input_position(span.token_index(), true);
      case Span::Part::kWhole:
        break;
    }
    return input_position(span.token_index(), closer);
  }

  const SourceMap* map_;
  Vec<PrintItem>* items_;
};

void print_leaf_text(Text& out, const PrintItem& item) {
  if (item.token == TokenKind::kPunct) {
    out.append(item.punct);
  } else {
    out.append(item.text);
  }
}

Text print_flat(const Vec<PrintItem>& items) {
  FlatPrinter out;
  for (const PrintItem& item : items) {
    switch (item.kind) {
      case PrintItem::Kind::kLeaf:
        out.leaf(item.token, item.text, item.punct, item.spacing);
        break;
      case PrintItem::Kind::kOpen:
        out.open(item.delimiter);
        break;
      case PrintItem::Kind::kClose:
        out.close(item.delimiter);
        break;
    }
  }
  return out.take();
}

// The readable layout: rustfmt-like spacing for paths, generics, calls and
// attributes; a line break after `;`, after an attribute and after the `,`
// of fields, variants and arms where braces or the top level hold the
// tokens; brace contents on their own indented lines, except short ones
// without statements (`unsafe { x }`). Only whitespace differs from the
// exact form, and only where the tokens still read back the same; a token
// printed with its span's `@LINE:COL` is followed by a space, so that the
// mark stays unambiguous.
class ReadableLayout {
 public:
  ReadableLayout(const Vec<PrintItem>& items, const SourceMap* spans,
                 SpanMarks marks)
      : items_(items),
        spans_(spans),
        marks_(marks),
        roles_(items.size(), Role::kNone) {}

  Text run() {
    for (size_t k = 0; k < items_.size(); ++k) {
      if (items_[k].kind == PrintItem::Kind::kClose) {
        close_group(k);
      } else {
        token(k);
      }
    }
    if (!at_line_start_) out_.append('\n');
    return std::move(out_);
  }

 private:
  enum class Role : uint8_t {
    kNone,
    kAngleOpen,
    kAngleClose,      // closes `<...>` of a type or path
    kImplAngleClose,  // closes `impl<...>`
  };

  static constexpr uint32_t kMaxIndent = 32;
  static constexpr uint32_t kMaxInlineItems = 12;

  struct Context {
    Delimiter delimiter;
    bool multiline;
    bool attribute;
    size_t angles;  // angle brackets open outside the group
    bool in_where = false;
  };

  const PrintItem* at(size_t k) const {
    return k < items_.size() ? &items_[k] : nullptr;
  }
  static bool is_punct(const PrintItem* item, char c) {
    return item != nullptr && item->kind == PrintItem::Kind::kLeaf &&
           item->token == TokenKind::kPunct && item->punct == c;
  }
  static bool is_any_punct(const PrintItem* item) {
    return item != nullptr && item->kind == PrintItem::Kind::kLeaf &&
           item->token == TokenKind::kPunct;
  }
  static bool is_joint(const PrintItem* item) {
    return is_any_punct(item) && item->spacing == Spacing::kJoint;
  }
  static bool is_ident(const PrintItem* item) {
    return item != nullptr && item->kind == PrintItem::Kind::kLeaf &&
           item->token == TokenKind::kIdent;
  }
  static bool is_ident(const PrintItem* item, StringView text) {
    return is_ident(item) && item->text == text;
  }
  static bool is_literal(const PrintItem* item) {
    return item != nullptr && item->kind == PrintItem::Kind::kLeaf &&
           item->token == TokenKind::kLiteral;
  }
  static bool is_kind(const PrintItem* item, PrintItem::Kind kind) {
    return item != nullptr && item->kind == kind;
  }
  // An identifier that names something in a path or a call: not a keyword,
  // or one of the keywords that start paths.
  static bool is_name(const PrintItem* item) {
    if (!is_ident(item)) return false;
    StringView text = item->text;
    return !is_keyword(text) || text == "self" || text == "Self" ||
           text == "super" || text == "crate" ||
           (!text.empty() && text[0] == '$');
  }
  // `::` is ':' joint followed by ':'.
  bool is_path_sep_first(size_t k) const {
    return is_punct(at(k), ':') && is_joint(at(k)) && is_punct(at(k + 1), ':');
  }
  bool is_path_sep_second(size_t k) const {
    return k > 0 && is_punct(at(k), ':') && is_punct(at(k - 1), ':') &&
           is_joint(at(k - 1));
  }
  bool closes_angle(size_t k) const {
    return roles_[k] == Role::kAngleClose || roles_[k] == Role::kImplAngleClose;
  }
  Context& current() { return contexts_.empty() ? top_ : contexts_.back(); }

  bool line_breaking() const {
    return contexts_.empty() || contexts_.back().multiline;
  }

  // A short brace group without statements, items or nested braces stays
  // on its line: `unsafe { bits.tag }`, `compile_error! { "..." }`.
  bool fits_on_line(size_t open) const {
    uint32_t depth = 0;
    uint32_t count = 0;
    for (size_t j = open + 1; j < items_.size(); ++j) {
      const PrintItem& item = items_[j];
      if (item.kind == PrintItem::Kind::kClose) {
        if (depth == 0) return true;
        --depth;
      } else if (item.kind == PrintItem::Kind::kOpen) {
        if (item.delimiter == Delimiter::kBrace) return false;
        ++depth;
      } else if (depth == 0 && (is_punct(&item, ';') || is_punct(&item, ','))) {
        return false;
      }
      if (++count > kMaxInlineItems) return false;
    }
    return false;
  }

  void newline() {
    if (at_line_start_) return;
    out_.append('\n');
    at_line_start_ = true;
  }
  void write_indent() {
    if (!at_line_start_) return;
    // Past some depth more indentation helps no reader, and a deep tree
    // would otherwise print in quadratic size.
    uint32_t levels = indent_ < kMaxIndent ? indent_ : kMaxIndent;
    for (uint32_t i = 0; i < levels; ++i) out_.append("    ");
    at_line_start_ = false;
  }
  // Whether `item` prints a position after itself.
  bool has_mark(const PrintItem* item) const {
    if (spans_ == nullptr || item == nullptr) return false;
    switch (item->position.kind) {
      case PrintPosition::Kind::kNone:
        return false;
      case PrintPosition::Kind::kSite:
        return marks_ == SpanMarks::kAll;
      case PrintPosition::Kind::kMixedSite:
      case PrintPosition::Kind::kUnknown:
      case PrintPosition::Kind::kOffset:
      case PrintPosition::Kind::kSiteAtOffset:
        return true;
    }
    return false;
  }
  void write_position(const PrintItem& item) {
    if (spans_ == nullptr) return;
    switch (item.position.kind) {
      case PrintPosition::Kind::kNone:
        return;
      case PrintPosition::Kind::kSite:
        if (marks_ == SpanMarks::kAll) out_.append("@site");
        return;
      case PrintPosition::Kind::kMixedSite:
        out_.append("@mixed");
        return;
      case PrintPosition::Kind::kUnknown:
        out_.append("@?");
        return;
      case PrintPosition::Kind::kOffset:
      case PrintPosition::Kind::kSiteAtOffset: {
        uint32_t line = 0;
        uint32_t column = 0;
        line_column(spans_->source, item.position.offset, &line, &column);
        out_.append(item.position.kind == PrintPosition::Kind::kOffset
                        ? "@"
                        : "@site:");
        out_.append_decimal(line).append(':').append_decimal(column);
        return;
      }
    }
  }

  // Angle brackets are no groups; a `<` opens one unless it is part of an
  // operator, and a `>` closes the innermost unless it ends an arrow.
  void assign_role(size_t k) {
    const PrintItem* item = at(k);
    const PrintItem* next = at(k + 1);
    bool operator_start =
        is_joint(item) &&
        (is_punct(next, '=') || is_punct(next, '<') || is_punct(next, '-'));
    if (is_punct(item, '<') && !operator_start) {
      angles_.push_back(k > 0 && is_ident(at(k - 1), "impl"));
      roles_[k] = Role::kAngleOpen;
      return;
    }
    if (!is_punct(item, '>') || angles_.empty()) return;
    if (k > 0 && is_joint(at(k - 1)) &&
        (is_punct(at(k - 1), '-') || is_punct(at(k - 1), '='))) {
      return;
    }
    if (is_joint(item) && is_punct(at(k + 1), '=')) return;
    bool impl = angles_.back();
    angles_.pop_back();
    roles_[k] = impl ? Role::kImplAngleClose : Role::kAngleClose;
  }

  // A prefix operator after an operator, an opener, a keyword or nothing.
  // A run of joint `&` is `&&` of `a && b` or the references of `&&x`, as
  // its first `&` is binary or not.
  bool in_prefix_position(size_t k) const {
    while (k > 0 && is_punct(at(k), '&') && is_punct(at(k - 1), '&') &&
           is_joint(at(k - 1))) {
      --k;
    }
    if (k == 0) return true;
    const PrintItem* before = at(k - 1);
    if (is_kind(before, PrintItem::Kind::kOpen)) return true;
    if (is_any_punct(before)) return !closes_angle(k - 1);
    if (is_ident(before)) return !is_name(before);
    return false;
  }

  bool space_before(size_t k) const {
    if (k == 0) return false;
    // A position mark ends where a space begins: `Pair@3:12 >`, never the
    // ambiguous `(@3:4 1`.
    if (has_mark(at(k - 1))) return true;
    const PrintItem* a = at(k - 1);
    const PrintItem* b = at(k);
    // Only a brace group that stays on its line has a space inside.
    if (is_kind(a, PrintItem::Kind::kOpen)) {
      return a->delimiter == Delimiter::kBrace;
    }
    if (is_joint(a)) return false;
    if (is_punct(b, ',') || is_punct(b, ';')) return false;
    if (is_path_sep_first(k)) {
      return !(is_name(a) || roles_[k - 1] == Role::kAngleClose);
    }
    if (is_path_sep_second(k - 1)) return false;
    if (is_punct(b, ':')) return is_any_punct(a) && !closes_angle(k - 1);
    if (roles_[k] == Role::kAngleOpen) {
      return !(is_ident(a) || is_path_sep_second(k - 1));
    }
    if (roles_[k - 1] == Role::kAngleOpen || closes_angle(k)) return false;
    if ((is_punct(a, '&') || is_punct(a, '*') || is_punct(a, '-') ||
         is_punct(a, '!')) &&
        in_prefix_position(k - 1)) {
      return false;
    }
    bool b_call_group =
        is_kind(b, PrintItem::Kind::kOpen) && b->delimiter != Delimiter::kBrace;
    if (b_call_group) {
      if (is_name(a) || is_ident(a, "fn") || closes_angle(k - 1)) return false;
      if (is_kind(a, PrintItem::Kind::kClose) &&
          a->delimiter != Delimiter::kBrace) {
        return false;
      }
      if (is_punct(a, '#')) return false;
      if (is_punct(a, '!') && k > 1 &&
          (is_ident(at(k - 2)) || is_punct(at(k - 2), '#'))) {
        return false;
      }
      return true;
    }
    if (is_punct(a, '#') && is_punct(b, '!')) return false;
    if (is_punct(b, '!') && is_name(a)) return false;
    if (closes_angle(k - 1)) return true;
    if (is_punct(b, '?') && !is_any_punct(a)) return false;
    // Field access and method calls; `1 .0` keeps its space, or it would
    // read back as a float.
    if (is_punct(b, '.') && !is_any_punct(a) && !is_literal(a)) return false;
    if (is_punct(a, '.') && !(k > 1 && is_punct(at(k - 2), '.')) &&
        (is_ident(b) || is_literal(b))) {
      return false;
    }
    return true;
  }

  void token(size_t k) {
    const PrintItem& item = items_[k];
    assign_role(k);
    if (!at_line_start_ && space_before(k)) out_.append(' ');
    write_indent();
    if (item.kind == PrintItem::Kind::kOpen) {
      out_.append(opening_char(item.delimiter));
      write_position(item);
      bool attribute =
          item.delimiter == Delimiter::kBracket && k > 0 &&
          (is_punct(at(k - 1), '#') ||
           (is_punct(at(k - 1), '!') && k > 1 && is_punct(at(k - 2), '#')));
      bool multiline = item.delimiter == Delimiter::kBrace &&
                       !is_kind(at(k + 1), PrintItem::Kind::kClose) &&
                       !fits_on_line(k);
      if (item.delimiter == Delimiter::kBrace) current().in_where = false;
      contexts_.push_back(
          Context{item.delimiter, multiline, attribute, angles_.size()});
      if (multiline) {
        ++indent_;
        newline();
      }
      return;
    }
    print_leaf_text(out_, item);
    write_position(item);
    Context& context = current();
    if (is_ident(&item, "where")) context.in_where = true;
    if (is_punct(&item, ';')) context.in_where = false;
    if (!line_breaking()) return;
    // Commas break the lines of fields, variants and arms, not those of
    // generics or where clauses.
    bool list_comma = is_punct(&item, ',') && !contexts_.empty() &&
                      angles_.size() == context.angles && !context.in_where;
    if (is_punct(&item, ';') || list_comma) newline();
  }

  void close_group(size_t k) {
    const PrintItem& item = items_[k];
    Context context{item.delimiter, false, false, angles_.size()};
    if (!contexts_.empty()) {
      context = contexts_.back();
      contexts_.pop_back();
    }
    // Angle brackets left open inside a group end with it.
    if (angles_.size() > context.angles) angles_.truncate(context.angles);
    if (context.multiline) {
      if (indent_ > 0) --indent_;
      newline();
    } else if (!at_line_start_ &&
               (has_mark(at(k - 1)) ||
                (item.delimiter == Delimiter::kBrace &&
                 !is_kind(at(k - 1), PrintItem::Kind::kOpen)))) {
      out_.append(' ');
    }
    write_indent();
    out_.append(closing_char(item.delimiter));
    write_position(item);
    if (!line_breaking()) return;
    if (context.attribute) {
      newline();
      return;
    }
    if (item.delimiter == Delimiter::kBrace && breaks_after_brace(k + 1)) {
      newline();
    }
  }

  // After a closing brace the next item starts a line, unless the brace
  // ends an expression that goes on (`};`, `},`, `} else`).
  bool breaks_after_brace(size_t next) const {
    const PrintItem* item = at(next);
    if (item == nullptr) return true;
    // `match unsafe { x } {` goes on with the next group.
    if (item->kind != PrintItem::Kind::kLeaf) return false;
    if (is_punct(item, ';') || is_punct(item, ',') || is_punct(item, '.') ||
        is_punct(item, '?')) {
      return false;
    }
    return !is_ident(item, "else");
  }

  const Vec<PrintItem>& items_;
  const SourceMap* spans_;
  SpanMarks marks_;
  Vec<Role> roles_;
  Vec<Context> contexts_;
  Context top_{Delimiter::kNone, true, false, 0};
  Vec<bool> angles_;  // open angle brackets: whether of `impl<`
  Text out_;
  uint32_t indent_ = 0;
  bool at_line_start_ = true;
};

}  // namespace

Text print_stream(const TokenStream& stream, const TokenBuffer& input,
                  const SourceMap* spans, SpanMarks marks) {
  // The items view the spelled-out stream's text.
  const TokenStream spelled = spelled_out(stream);
  Vec<PrintItem> items;
  PrintCollector(spans, &items).add_stream(spelled, input);
  return ReadableLayout(items, spans, marks).run();
}

Text print_stream_flat(const TokenStream& stream, const TokenBuffer& input) {
  const TokenStream spelled = spelled_out(stream);
  Vec<PrintItem> items;
  PrintCollector(nullptr, &items).add_stream(spelled, input);
  return print_flat(items);
}

}  // namespace trelmo
