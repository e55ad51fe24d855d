// derive: CheckedBitPattern
#[trelmo(crate = "tm")]
#[repr(C)]
enum E {
    A(u8),
    B,
}
