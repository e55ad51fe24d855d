// no other errors
// The checked casts need a way to test the bits: `CheckedBitPattern`, which
// `Level` lacks (only `NoUninit` is derived).
use trelmo::NoUninit;

#[derive(Clone, Copy, NoUninit)]
#[repr(u8)]
pub enum Level {
    Low = 1,
    High = 2,
}

pub fn read(byte: u8) -> Option<Level> {
    trelmo::checked::try_cast(byte).ok() //~ ERROR 5: the trait bound `Level: CheckedBitPattern` is not satisfied
}
