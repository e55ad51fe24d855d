// derive: CheckedBitPattern
#[repr(C)]
struct S {
    a: u8,
    pub b: bool,
}
