// derive: CheckedBitPattern
#[repr(u8, align(4))]
pub enum Level {
    Low,
    High,
}
