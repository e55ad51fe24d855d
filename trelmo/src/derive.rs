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

/// Fails the constant evaluation that calls it when a field ends before the
/// next part of a `#[repr(C)]` struct begins: `end` is where the earlier
/// field ends, `next` where the next field (or the struct itself) ends or
/// begins. The message is `before`, the gap's size ("1 byte", "6 bytes"),
/// then `after`; `CAPACITY` bytes hold it (the generated code gives
/// `before.len() + after.len()` and room for the size).
///
/// The derives of `Pod` and `NoUninit` call it in a constant per gap, at the
/// later field, so that the compiler names each gap where it is:
///
/// ```compile_fail
/// #[repr(C)]
/// struct Header { magic: [u8; 4], version: u16, length: u32 }
///
/// const _: () = trelmo::derive::assert_no_padding_gap::<80>(
///     core::mem::offset_of!(Header, version) + core::mem::size_of::<u16>(),
///     core::mem::offset_of!(Header, length),
///     "derive(Pod) was applied to a type with ",
///     " of padding between the fields `version` and `length`",
/// );
/// ```
#[doc(hidden)]
#[track_caller]
pub const fn assert_no_padding_gap<const CAPACITY: usize>(
    end: usize,
    next: usize,
    before: &str,
    after: &str,
) {
    // Fields of a `repr(C)` struct follow each other, so `next < end`
    // cannot occur; it would not be a gap either.
    if next <= end {
        return;
    }
    let gap = next - end;
    let mut message = [0u8; CAPACITY];
    let mut len = copy_into(&mut message, 0, before.as_bytes());
    len = write_decimal(&mut message, len, gap);
    let unit: &[u8] = if gap == 1 { b" byte" } else { b" bytes" };
    len = copy_into(&mut message, len, unit);
    len = copy_into(&mut message, len, after.as_bytes());
    let text = match core::str::from_utf8(message.split_at(len).0) {
        Ok(text) => text,
        // Whole UTF-8 pieces are copied, so this is never taken; the gap
        // is still reported.
        Err(_) => "a type with padding between two fields",
    };
    panic!("{}", text);
}

/// Copies `bytes` into `buffer` from `at`, as far as it has room; returns
/// where the copy ends.
const fn copy_into<const N: usize>(buffer: &mut [u8; N], at: usize, bytes: &[u8]) -> usize {
    let mut i = 0;
    let mut at = at;
    while i < bytes.len() && at < N {
        buffer[at] = bytes[i];
        at += 1;
        i += 1;
    }
    at
}

/// Writes `value` in decimal into `buffer` from `at`; returns where it ends.
const fn write_decimal<const N: usize>(buffer: &mut [u8; N], at: usize, value: usize) -> usize {
    let mut digits = [0u8; 20];
    let mut count = 0;
    let mut rest = value;
    loop {
        digits[count] = b'0' + (rest % 10) as u8;
        count += 1;
        rest /= 10;
        if rest == 0 {
            break;
        }
    }
    let mut at = at;
    while count > 0 && at < N {
        count -= 1;
        buffer[at] = digits[count];
        at += 1;
    }
    at
}
