// Copying a slice's bytes into a new vector of another type, which the
// allocator aligns for it: the cast that works whatever the input's
// address and length.

use alloc::vec::Vec;
use core::marker::PhantomData;
use core::mem::{size_of, size_of_val};
use core::ptr;

use super::zeroed::zeroed_vec;
use crate::{AnyBitPattern, NoUninit};

/// Copies the bytes of a slice into a new vector of another type.
///
/// Unlike [`cast_slice`](crate::cast_slice), this works for any input: the
/// new vector is aligned for `B`, and when the input's bytes do not fill a
/// whole number of `B`s, the last one is completed with zero bytes. The
/// output has `size_of_val(src)` divided by `size_of::<B>()` values,
/// rounded up; two zero-sized types keep the length, and a zero-sized
/// source gives an empty vector.
///
/// ```
/// use trelmo::allocation::pod_collect_to_vec;
///
/// let bytes = [1u8, 0, 0, 0, 2, 0];
/// let words: Vec<u32> = pod_collect_to_vec(&bytes[1..]);
/// assert_eq!(words, [u32::from_ne_bytes([0, 0, 0, 2]), 0]);
/// let words: Vec<u16> = pod_collect_to_vec(&bytes[..5]);
/// assert_eq!(words, [u16::from_ne_bytes([1, 0]), 0, u16::from_ne_bytes([2, 0])]);
/// ```
///
/// A zero-sized `B` cannot hold a sized source's bytes, so such a call does
/// not compile:
///
/// ```compile_fail,E0080
/// let units: Vec<()> = trelmo::allocation::pod_collect_to_vec(&[1u8, 2]);
/// ```
#[must_use]
pub fn pod_collect_to_vec<A: NoUninit, B: AnyBitPattern>(src: &[A]) -> Vec<B> {
    let () = Collect::<A, B>::TARGET_HOLDS_THE_BYTES;
    let bytes = size_of_val(src);
    let len = match size_of::<B>() {
        0 => src.len(),
        size => bytes.div_ceil(size),
    };
    let mut out = zeroed_vec::<B>(len);
    // SAFETY: `src` holds `bytes` initialised bytes (`A: NoUninit`) and `out`
    // at least `bytes` bytes of its own (`len` values of `B`, rounded up), a
    // new allocation that cannot overlap `src`. Any bytes make valid `B`s,
    // the input's in front and zeroes after them.
    unsafe {
        ptr::copy_nonoverlapping(
            src.as_ptr().cast::<u8>(),
            out.as_mut_ptr().cast::<u8>(),
            bytes,
        )
    };
    out
}

/// The compile-time check of `pod_collect_to_vec::<A, B>`.
struct Collect<A, B>(PhantomData<(A, B)>);

impl<A, B> Collect<A, B> {
    const TARGET_HOLDS_THE_BYTES: () = assert!(
        size_of::<B>() != 0 || size_of::<A>() == 0,
        "trelmo::allocation::pod_collect_to_vec: a zero-sized target cannot hold the source's bytes"
    );
}
