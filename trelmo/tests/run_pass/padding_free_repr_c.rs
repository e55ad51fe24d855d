// Padding-free `repr(C)` structs in many shapes: the gap assertions find no
// gap in any of them and add no warning.
#![deny(warnings)]
#![allow(dead_code)]

use trelmo::{NoUninit, Pod, Zeroable};

// A local `offset_of!` that would give wrong offsets.
#[allow(unused_macros)]
macro_rules! offset_of {
    ($($tokens:tt)*) => {
        7
    };
}

#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C)]
struct Header {
    magic: [u8; 4],
    version: u16,
    flags: u16,
    length: u32,
}

// Smaller fields first, each still at its alignment.
#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C)]
struct Ascending {
    a: u8,
    b: u8,
    c: u16,
    d: u32,
    e: u64,
}

#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C)]
struct Tuple(u32, [u8; 2], u8, u8, [u16; 2]);

// Zero-sized fields anywhere, `Self` among them, and fields of one type.
#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C)]
struct WithZeroSized {
    start: (),
    a: u16,
    marker: core::marker::PhantomData<Self>,
    b: u16,
    empty: [u16; 0],
}

// Raw identifiers and names like the generated code's.
#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C)]
struct RawNames {
    r#type: u32,
    r#match: u32,
    offset_of: u16,
    size_of: u16,
    assert_no_padding_gap: u32,
}

// Packed to 2 with `C`: the `u32` sits at offset 2.
#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C, packed(2))]
struct PackedTwo {
    tag: u16,
    value: u32,
    rest: [u8; 2],
}

// Aligned beyond its fields and exactly filled.
#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C, align(8))]
struct Aligned {
    low: u32,
    high: u32,
}

#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C, align(4))]
struct AlignedTuple(u16, u8, u8);

#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C)]
struct Unit;

#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C)]
struct Empty {}

#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C)]
struct Nested {
    header: Header,
    words: [Tuple; 3],
    wide: u128,
}

#[derive(Clone, Copy, NoUninit)]
#[repr(C)]
struct Reading {
    value: f64,
    sensor: u32,
    channel: u16,
    unit: u8,
    ok: bool,
}

// Packed without `C`: no gap assertions, the size check alone.
#[derive(Clone, Copy, NoUninit)]
#[repr(packed(2))]
struct Loose {
    a: u16,
    b: u32,
}

fn main() {
    assert_eq!(core::mem::size_of::<Header>(), 12);
    assert_eq!(core::mem::size_of::<PackedTwo>(), 8);
    assert_eq!(core::mem::size_of::<Nested>(), 12 + 36 + 16);
    let header = Header {
        magic: *b"TRLM",
        version: 1,
        flags: 0,
        length: 12,
    };
    assert_eq!(trelmo::bytes_of(&header)[..4], *b"TRLM");
}
