// no other errors
// Any bytes are a `Sample`, but its padding is uninitialised: it can be cast
// to, never from. The error names `NoUninit`, not the `Pod` behind it.
use trelmo::AnyBitPattern;

#[derive(Clone, Copy, AnyBitPattern)]
#[repr(C)]
pub struct Sample {
    channel: u8,
    value: u32,
}

pub fn to_words(sample: Sample) -> [u32; 2] {
    trelmo::must_cast(sample) //~ ERROR 23: the trait bound `Sample: NoUninit` is not satisfied
}

pub fn to_bytes(samples: &[Sample]) -> &[u8] {
    trelmo::cast_slice(samples) //~ ERROR 24: the trait bound `Sample: NoUninit` is not satisfied
}
