// derive: CheckedBitPattern
#[repr(C)]
pub struct P(u8, u16);
