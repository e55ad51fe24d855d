// The derives' names, for tests and tools that name a derive by its text.
#include "frontend/entry.h"

namespace trelmo {

bool derive_from_name(StringView name, DeriveKind* derive) {
#define TRELMO_DERIVE_NAME(derive_name, entry) \
  if (name == #derive_name) {                  \
    *derive = DeriveKind::derive_name;         \
    return true;                               \
  }
  TRELMO_FOR_EACH_DERIVE(TRELMO_DERIVE_NAME)
#undef TRELMO_DERIVE_NAME
  return false;
}

StringView derive_name(DeriveKind derive) {
  switch (derive) {
#define TRELMO_DERIVE_NAME_CASE(name, entry) \
  case DeriveKind::name:                     \
    return #name;
    TRELMO_FOR_EACH_DERIVE(TRELMO_DERIVE_NAME_CASE)
#undef TRELMO_DERIVE_NAME_CASE
  }
  return {};
}

}  // namespace trelmo
