// UTF-8: its well-formedness, as the compiler's text always has it (what
// the wire decoder checks of the text it is handed, and what the lexer
// reads), and the encoding of the characters that escapes name.
#ifndef TRELMO_BASE_UTF8_H_
#define TRELMO_BASE_UTF8_H_

#include <cstddef>
#include <cstdint>

#include "base/string_view.h"
#include "base/text.h"

namespace trelmo {

// The length of the well-formed sequence at `offset` (1 to 4), 0 if none
// starts there; `offset` must be inside `s`.
[[nodiscard]] size_t utf8_sequence_length(StringView s, size_t offset);

// The offset of the first byte that does not start a well-formed UTF-8
// sequence (overlong forms and surrogates included), or npos.
[[nodiscard]] size_t find_invalid_utf8(StringView s);

// Appends the UTF-8 encoding of the scalar value `code`.
void append_utf8(Text& out, uint32_t code);

}  // namespace trelmo

#endif  // TRELMO_BASE_UTF8_H_
