// ByteEq and ByteHash: the standard equality and hashing traits, through a
// value's bytes.
#ifndef TRELMO_LIB_BYTE_EQ_HASH_H_
#define TRELMO_LIB_BYTE_EQ_HASH_H_

#include "platform/result.h"
#include "platform/syntax.h"
#include "platform/token_stream.h"

namespace trelmo {

[[nodiscard]] Result<TokenStream> expand_byte_eq(const Item& item);
[[nodiscard]] Result<TokenStream> expand_byte_hash(const Item& item);

}  // namespace trelmo

#endif  // TRELMO_LIB_BYTE_EQ_HASH_H_
