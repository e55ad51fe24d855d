// no other errors
use trelmo::NoUninit;

// Each gap is its own error, at the field after it; a packing other than 1
// keeps the fields in order and can still leave gaps.
#[derive(Clone, Copy, NoUninit)] //~ ERROR 23: derive(NoUninit) was applied to a type with padding
#[repr(C, packed(4))]
pub struct Event {
    kind: u8,
    time: u64, //~ ERROR 5: derive(NoUninit) was applied to a type with 3 bytes of padding between the fields `kind` and `time`
    source: u16,
    target: u32, //~ ERROR 5: derive(NoUninit) was applied to a type with 2 bytes of padding between the fields `source` and `target`
}
