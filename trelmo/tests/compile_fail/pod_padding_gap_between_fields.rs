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
