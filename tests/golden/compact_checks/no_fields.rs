// derive: Zeroable compact-checks
struct Empty {}
// expands to:
// #[automatically_derived]
// unsafe impl ::trelmo::Zeroable for Empty@2:8 {}
