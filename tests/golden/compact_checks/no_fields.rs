// derive: Zeroable compact-checks
struct Empty {}
// expands to:
// unsafe impl ::trelmo::Zeroable for Empty@2:8 {}
