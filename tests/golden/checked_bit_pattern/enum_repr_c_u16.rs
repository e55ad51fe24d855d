// derive: CheckedBitPattern
#[repr(C, u16)]
pub enum E {
    A(u8),
    B { x: u16, y: u8 },
    C,
}
