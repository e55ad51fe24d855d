use trelmo::{Pod, Zeroable};

#[derive(Clone, Copy, Pod)] //~ ERROR 23: derive(Pod) was applied to a type with padding
#[repr(C)]
pub struct S {
    a: u8,
    b: u16,
}

// SAFETY: all-zero bytes are a valid `S`.
unsafe impl Zeroable for S {}
