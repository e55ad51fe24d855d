// no other errors
// A `Level` has no uninitialised bytes, but not every byte is one: bytes can
// be made from it, not it from bytes.
use trelmo::NoUninit;

#[derive(Clone, Copy, NoUninit)]
#[repr(u8)]
pub enum Level {
    Low = 1,
    High = 2,
}

pub fn read(bytes: &[u8]) -> &Level {
    trelmo::from_bytes(bytes) //~ ERROR 5: the trait bound `Level: AnyBitPattern` is not satisfied
}

pub fn read_all(bytes: &[u8]) -> &[Level] {
    trelmo::cast_slice(bytes) //~ ERROR 5: the trait bound `Level: AnyBitPattern` is not satisfied
}
