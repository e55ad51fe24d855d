// DeriveOptions: what the caller asks of a derive's output beside which
// derive runs, the same for every call of one build of the proc macro.
#ifndef TRELMO_TRAITS_DERIVE_OPTIONS_H_
#define TRELMO_TRAITS_DERIVE_OPTIONS_H_

namespace trelmo {

struct DeriveOptions {
  // One field-trait assertion item per declaration (and per enum variant)
  // holding every field's check, instead of one item per field: fewer items
  // for the compiler to check, the same errors at the same spans.
  bool compact_checks = false;
};

}  // namespace trelmo

#endif  // TRELMO_TRAITS_DERIVE_OPTIONS_H_
