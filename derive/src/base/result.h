// Error and Result: every operation that can fail returns one of these; the
// first error ends a derive call.
#ifndef TRELMO_BASE_RESULT_H_
#define TRELMO_BASE_RESULT_H_

#include <utility>

#include "base/check.h"
#include "base/diagnostic.h"
#include "base/span.h"
#include "base/string_view.h"
#include "base/text.h"
#include "base/vec.h"

namespace trelmo {

// One message of an error. An error made at one span has equal start and
// end; one made over a token sequence has its first and last token's spans.
struct Message {
  Text text;
  Span start;
  Span end;
};

// Its text is a declared diagnostic (base/diagnostics.def): by name, or
// formatted from one with diagnostic_message.
class Error {
 public:
  Error() = default;
  Error(Diag diag, Span start, Span end) {
    add(diagnostic_message(diag), start, end);
  }
  Error(Text text, Span start, Span end) { add(std::move(text), start, end); }
  static Error at(Diag diag, Span span) { return Error(diag, span, span); }
  static Error at(Text text, Span span) {
    return Error(std::move(text), span, span);
  }
  static Error at_call_site(Diag diag) { return at(diag, Span::call_site()); }
  static Error at_call_site(Text text) {
    return at(std::move(text), Span::call_site());
  }

  void add(Text text, Span start, Span end) {
    messages_.push_back(Message{std::move(text), start, end});
  }
  [[nodiscard]] const Vec<Message>& messages() const { return messages_; }
  // The first message's text; what tests and callers that embed a parser
  // message in their own ("invalid where predicate: {}") read.
  [[nodiscard]] StringView first_text() const {
    return messages_.empty() ? StringView() : messages_[0].text.view();
  }

 private:
  Vec<Message> messages_;
};

// Either a value or an error. T must be default-constructible and movable.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Error error)                            // NOLINT: implicit by design
      : ok_(false), error_(std::move(error)) {}

  [[nodiscard]] bool ok() const { return ok_; }
  // Only of a result that is ok: reading the value of an error is a bug of
  // ours, a failed check in test builds.
  [[nodiscard]] const T& value() const& {
    TRELMO_DCHECK(ok_);
    return value_;
  }
  [[nodiscard]] T& value() & {
    TRELMO_DCHECK(ok_);
    return value_;
  }
  [[nodiscard]] T&& value() && {
    TRELMO_DCHECK(ok_);
    return std::move(value_);
  }
  [[nodiscard]] const Error& error() const& { return error_; }
  [[nodiscard]] Error&& error() && { return std::move(error_); }

 private:
  bool ok_ = true;
  T value_{};
  Error error_;
};

// Success without a value, or an error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error)  // NOLINT: implicit by design
      : ok_(false), error_(std::move(error)) {}
  static Status success() { return Status(); }

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] const Error& error() const& { return error_; }
  [[nodiscard]] Error&& error() && { return std::move(error_); }

 private:
  bool ok_ = true;
  Error error_;
};

}  // namespace trelmo

#define TRELMO_CONCAT_INNER_(a, b) a##b
#define TRELMO_CONCAT_(a, b) TRELMO_CONCAT_INNER_(a, b)

// Returns the error of `expr` (a Result or a Status) from the enclosing
// function, which must itself return a Result or a Status.
// (Named by line, so that a TRELMO_TRY in an expression of another, such
// as a lambda's body, shadows no name.)
#define TRELMO_TRY(expr) \
  TRELMO_TRY_IMPL_(TRELMO_CONCAT_(trelmo_try_status_, __LINE__), expr)
#define TRELMO_TRY_IMPL_(status, expr)  \
  do {                                  \
    auto status = (expr);               \
    if (!status.ok()) {                 \
      return std::move(status).error(); \
    }                                   \
  } while (false)

// `TRELMO_TRY_ASSIGN(auto x, f());` declares x from f()'s value, or returns
// f()'s error from the enclosing function.
#define TRELMO_TRY_ASSIGN(decl, expr)                                         \
  TRELMO_TRY_ASSIGN_IMPL_(TRELMO_CONCAT_(trelmo_try_result_, __LINE__), decl, \
                          expr)
#define TRELMO_TRY_ASSIGN_IMPL_(tmp, decl, expr) \
  auto tmp = (expr);                             \
  if (!tmp.ok()) return std::move(tmp).error();  \
  decl = std::move(tmp).value()

#endif  // TRELMO_BASE_RESULT_H_
