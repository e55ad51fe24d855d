// no other errors
use trelmo::{Pod, Zeroable};

#[derive(Clone, Copy, Pod)] //~ ERROR 23: derive(Pod) was applied to a type with padding
#[repr(C)]
pub struct Sample {
    pub channel: u8,
    pub value: u32, //~ ERROR 9: derive(Pod) was applied to a type with 3 bytes of padding between the fields `channel` and `value`
    pub scale: f32,
}

// SAFETY: all-zero bytes are a valid `Sample`.
unsafe impl Zeroable for Sample {}

// A pointer-sized field: the gap before it is asserted where pointers are
// as wide as it leaves one (64 bits, on the machines the tests run on).
#[derive(Clone, Copy, Pod)] //~ ERROR 23: derive(Pod) was applied to a type with padding
#[repr(C)]
pub struct Slot {
    pub tag: u32,
    pub index: usize, //~ ERROR 9: derive(Pod) was applied to a type with 4 bytes of padding between the fields `tag` and `index`
}

// SAFETY: all-zero bytes are a valid `Slot`.
unsafe impl Zeroable for Slot {}
