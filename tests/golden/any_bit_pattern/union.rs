// derive: AnyBitPattern
#[trelmo(crate = "my::trelmo")]
union Bits {
    int: u32,
    float: f32,
}
