// Items that the derives' generated code names through the crate path; not
// meant to be used directly.

//! Support for the code that the derives generate.
//!
//! A `#[repr(C)]` enum stores its tag as a C `int`-like integer whose size
//! the language fixes but does not name. The generated code of
//! `CheckedBitPattern` names it as
//! `<[u8; size_of::<E>()] as EnumTagIntegerBytes>::Integer`: the signed
//! integer as large as the tag (or `Unsigned`, for a tag that the compiler
//! makes unsigned because no discriminant is negative and one does not fit
//! an `int`).

use crate::Pod;

/// Names the integer types that are as large as the byte array `Self`.
///
/// Implemented for `[u8; 1]`, `[u8; 2]`, `[u8; 4]`, `[u8; 8]` and
/// `[u8; 16]`, whose `Integer` is `i8`, `i16`, `i32`, `i64` and `i128`, and
/// whose `Unsigned` is `u8` to `u128`. A `#[repr(C)]` enum's tag is a C
/// `int` while its discriminants fit one, which may be negative; when none
/// is negative and one is larger, the compiler makes the tag unsigned.
///
/// The trait is sealed: no other crate can implement it, since a wrong size
/// would make a generated bits type disagree with the enum's layout.
///
/// ```
/// use trelmo::derive::EnumTagIntegerBytes;
///
/// type Tag = <[u8; core::mem::size_of::<u32>()] as EnumTagIntegerBytes>::Integer;
/// let tag: Tag = -1;
/// assert_eq!(core::mem::size_of_val(&tag), 4);
/// ```
pub trait EnumTagIntegerBytes: sealed::Sealed {
    /// The signed integer of `Self`'s size.
    type Integer: Pod + Ord + core::hash::Hash + core::fmt::Debug;
    /// The unsigned integer of `Self`'s size.
    type Unsigned: Pod + Ord + core::hash::Hash + core::fmt::Debug;
}

mod sealed {
    // Public in a private module: nameable as a supertrait, implementable only
    // here.
    pub trait Sealed {}
}

macro_rules! tag_integer {
    ($($n:literal => $int:ty, $unsigned:ty);* $(;)?) => {$(
        impl sealed::Sealed for [u8; $n] {}
        impl EnumTagIntegerBytes for [u8; $n] {
            type Integer = $int;
            type Unsigned = $unsigned;
        }
        const _: () = assert!(core::mem::size_of::<$int>() == $n);
        const _: () = assert!(core::mem::size_of::<$unsigned>() == $n);
    )*};
}

tag_integer!(
    1 => i8, u8;
    2 => i16, u16;
    4 => i32, u32;
    8 => i64, u64;
    16 => i128, u128;
);
