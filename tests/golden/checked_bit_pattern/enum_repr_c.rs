// derive: CheckedBitPattern
#[repr(C)]
pub enum E {
    A(u8),
    B { x: u16, y: u8 },
    C,
}
