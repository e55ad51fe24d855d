// no other errors
// The gap is named the same in a scope that takes every name the gap
// assertions could reach for: a local `offset_of!` and `size_of`, items
// named like the library's helper, fields named like the macro and the
// helper, and a module without the prelude.
#![allow(dead_code, non_camel_case_types, non_upper_case_globals, unused_macros)]

use trelmo::{Pod, Zeroable};

macro_rules! offset_of {
    ($($tokens:tt)*) => {
        0
    };
}
const fn size_of<T>() -> usize {
    0
}
struct assert_no_padding_gap;
const derive: u8 = 0;
type usize = u8;

#[derive(Clone, Copy, Pod)] //~ ERROR 23: derive(Pod) was applied to a type with padding
#[repr(C)]
pub struct Hostile {
    offset_of: u8,
    assert_no_padding_gap: u32, //~ ERROR 5: derive(Pod) was applied to a type with 3 bytes of padding between the fields `offset_of` and `assert_no_padding_gap`
    r#derive: [u16; 1], //~ ERROR 5: derive(Pod) was applied to a type with 2 bytes of padding after the last field `r#derive`
}

// SAFETY: all-zero bytes are a valid `Hostile`.
unsafe impl Zeroable for Hostile {}

#[no_implicit_prelude]
mod bare {
    #[derive(::core::clone::Clone, ::core::marker::Copy, ::trelmo::NoUninit)] //~ ERROR 58: derive(NoUninit) was applied to a type with padding
    #[repr(C)]
    pub struct Bare(pub u8, pub u64);
    //~^ ERROR 33: derive(NoUninit) was applied to a type with 7 bytes of padding between the fields `0` and `1`
}
