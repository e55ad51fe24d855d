// derive: CheckedBitPattern
#[repr(C)]
pub enum E {
    A,
    B,
}
