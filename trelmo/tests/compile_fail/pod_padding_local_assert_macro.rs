use trelmo::{Pod, Zeroable};

// A local `assert!` that checks nothing must not silence the padding check.
#[allow(unused_macros)]
macro_rules! assert {
    ($($tokens:tt)*) => {};
}

#[derive(Clone, Copy, Pod)] //~ ERROR 23: derive(Pod) was applied to a type with padding
#[repr(C)]
pub struct S {
    a: u8,
    b: u16,
}

// SAFETY: all-zero bytes are a valid `S`.
unsafe impl Zeroable for S {}
