// derive: AnyBitPattern
#[trelmo(crate = "my::trelmo")]
union Bits {
    int: u32,
    float: f32,
}
// expands to:
// #[automatically_derived]
// unsafe impl my@2:18 :@2:18 :@2:18 trelmo@2:18 ::AnyBitPattern for Bits@3:7 {}
// #[automatically_derived]
// unsafe impl my@2:18 :@2:18 :@2:18 trelmo@2:18 ::Zeroable for Bits@3:7 {}
