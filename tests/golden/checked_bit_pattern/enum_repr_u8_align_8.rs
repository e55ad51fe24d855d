// derive: CheckedBitPattern
#[repr(u8, align(8))]
pub enum E {
    A(u8),
    B { x: u16, y: u8 },
    C,
}
