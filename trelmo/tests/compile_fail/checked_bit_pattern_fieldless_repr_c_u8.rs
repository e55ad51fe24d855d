use trelmo::CheckedBitPattern;

#[derive(Clone, Copy, CheckedBitPattern)] //~ ERROR 23: CheckedBitPattern requires the enum to be #[repr(C)] or #[repr(Int)]
#[repr(C, u8)]
pub enum Level {
    Off,
    On,
}
