// Error's members: making, copying, moving and dropping its messages.
#include "base/result.h"

namespace trelmo {

// Builds an error as a list of messages, each a text with a start and an end span. Constructors
// and factories all reach add, which appends; a single span serves as both ends.
Error::Error(Diag diag, Span start, Span end) {
  add(diagnostic_message(diag), start, end);
}

Error::Error(Text text, Span start, Span end) {
  add(static_cast<Text&&>(text), start, end);
}

Error::Error(const Error& other) = default;
Error::Error(Error&& other) noexcept = default;
Error& Error::operator=(const Error& other) = default;
Error& Error::operator=(Error&& other) noexcept = default;
Error::~Error() = default;

Error Error::at(Diag diag, Span span) { return Error(diag, span, span); }

Error Error::at(Text text, Span span) {
  return Error(static_cast<Text&&>(text), span, span);
}

Error Error::at_call_site(Diag diag) { return at(diag, Span::call_site()); }

Error Error::at_call_site(Text text) {
  return at(static_cast<Text&&>(text), Span::call_site());
}

void Error::add(Text text, Span start, Span end) {
  messages_.push_back(Message{static_cast<Text&&>(text), start, end});
}

// The temporary Error converts implicitly to a Status that is not ok.
Status refuse(Diag diag) { return Error::at_call_site(diag); }

// The view points into this error's first message, so it must not outlive the error.
StringView Error::first_text() const {
  return messages_.empty() ? StringView() : messages_[0].text.view();
}

}  // namespace trelmo
