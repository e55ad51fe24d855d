// ByteEq and ByteHash: the standard equality and hashing traits, through a
// value's bytes.
#ifndef TRELMO_FRONTEND_BYTE_EQ_HASH_H_
#define TRELMO_FRONTEND_BYTE_EQ_HASH_H_

#include "base/result.h"
#include "parser/syntax.h"
#include "tokens/token_stream.h"

namespace trelmo {

[[nodiscard]] Result<TokenStream> expand_byte_eq(const Item& item);
[[nodiscard]] Result<TokenStream> expand_byte_hash(const Item& item);

}  // namespace trelmo

#endif  // TRELMO_FRONTEND_BYTE_EQ_HASH_H_
