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
//
// Every member that does more than read is out of line (base/result.cpp):
// errors are made, moved and dropped all over the core, and each inline copy
// of that code, with the message list's, would be compiled again in every
// translation unit.
class Error {
 public:
  Error() = default;
  Error(Diag diag, Span start, Span end);
  Error(Text text, Span start, Span end);
  Error(const Error& other);
  Error(Error&& other) noexcept;
  Error& operator=(const Error& other);
  Error& operator=(Error&& other) noexcept;
  ~Error();
  static Error at(Diag diag, Span span);
  static Error at(Text text, Span span);
  static Error at_call_site(Diag diag);
  static Error at_call_site(Text text);

  void add(Text text, Span start, Span end);
  [[nodiscard]] const Vec<Message>& messages() const { return messages_; }
  // The first message's text; what tests and callers that embed a parser
  // message in their own ("invalid where predicate: {}") read.
  [[nodiscard]] StringView first_text() const;

 private:
  Vec<Message> messages_;
};

// Success without a value, or an error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error&& error)  // NOLINT: implicit by design
      : ok_(false), error_(static_cast<Error&&>(error)) {}
  Status(const Error& error)  // NOLINT: implicit by design
      : ok_(false), error_(error) {}
  static Status success() { return Status(); }

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] const Error& error() const& { return error_; }
  [[nodiscard]] Error&& error() && { return static_cast<Error&&>(error_); }

 private:
  bool ok_ = true;
  Error error_;
};

// A refusal at the derive's call site, as a Status: one call where making
// the Error and then the Status would be three.
[[nodiscard]] Status refuse(Diag diag);

// Either a value or an error. T must be default-constructible and movable.
// What does not depend on T is its Status, compiled once for every T.
template <typename T>
class [[nodiscard]] Result : private Status {
 public:
  Result(T value)  // NOLINT: implicit by design
      : value_(static_cast<T&&>(value)) {}
  Result(Error&& error)  // NOLINT: implicit by design
      : Status(static_cast<Error&&>(error)) {}
  Result(const Error& error)  // NOLINT: implicit by design
      : Status(error) {}

  using Status::error;
  using Status::ok;
  // Only of a result that is ok: reading the value of an error is a bug of
  // ours, a failed check in test builds.
  [[nodiscard]] const T& value() const& {
    TRELMO_DCHECK(ok());
    return value_;
  }
  [[nodiscard]] T& value() & {
    TRELMO_DCHECK(ok());
    return value_;
  }
  [[nodiscard]] T&& value() && {
    TRELMO_DCHECK(ok());
    return static_cast<T&&>(value_);
  }

 private:
  T value_{};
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
// (A cast instead of std::move: at -O0 each std::move is a call of its own.)
#define TRELMO_TRY_IMPL_(status, expr)                        \
  do {                                                        \
    auto status = (expr);                                     \
    if (!status.ok()) {                                       \
      return static_cast<decltype(status)&&>(status).error(); \
    }                                                         \
  } while (false)

// `TRELMO_TRY_ASSIGN(auto x, f());` declares x from f()'s value, or returns
// f()'s error from the enclosing function.
#define TRELMO_TRY_ASSIGN(decl, expr)                                         \
  TRELMO_TRY_ASSIGN_IMPL_(TRELMO_CONCAT_(trelmo_try_result_, __LINE__), decl, \
                          expr)
#define TRELMO_TRY_ASSIGN_IMPL_(tmp, decl, expr)                   \
  auto tmp = (expr);                                               \
  if (!tmp.ok()) return static_cast<decltype(tmp)&&>(tmp).error(); \
  decl = static_cast<decltype(tmp)&&>(tmp).value()

#endif  // TRELMO_BASE_RESULT_H_
