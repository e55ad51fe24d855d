// Splitting a slice around its longest part that is aligned for another
// type: the safe counterparts of `<[T]>::align_to` and `align_to_mut`.

use crate::{AnyBitPattern, NoUninit};

/// Splits a slice into a prefix, a middle viewed as another type, and a
/// suffix, with the middle as long as the input's alignment allows.
///
/// This is [`<[T]>::align_to`](slice::align_to) without `unsafe`: the
/// middle reinterprets `T`'s initialised bytes (`T: NoUninit`) as `U`s,
/// which accept any bytes (`U: AnyBitPattern`). The prefix holds the values
/// before the first address aligned for `U`, the suffix those left over
/// after the last whole `U`. When `T` or `U` is zero-sized, nothing is
/// reinterpreted: the whole input is the prefix, and the middle and the
/// suffix are empty.
///
/// ```
/// let bytes = [1u8, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11];
/// let (head, words, tail) = trelmo::pod_align_to::<u8, u32>(&bytes);
/// // Every byte is in exactly one part, in order.
/// assert_eq!(head.len() + 4 * words.len() + tail.len(), bytes.len());
/// assert!(words.len() >= 1);
/// assert!(words.as_ptr().is_aligned());
///
/// let (all, none, _) = trelmo::pod_align_to::<u8, ()>(&bytes);
/// assert_eq!((all.len(), none.len()), (11, 0));
/// ```
#[inline]
#[must_use]
pub fn pod_align_to<T: NoUninit, U: AnyBitPattern>(vals: &[T]) -> (&[T], &[U], &[T]) {
    // SAFETY: `align_to` hands out the middle only at an address aligned for
    // `U` and only over whole `U`s inside `vals`; those bytes are initialised
    // (`T: NoUninit`) and make valid `U`s (`U: AnyBitPattern`), and neither
    // type has interior mutability, so sharing them as both is sound.
    unsafe { vals.align_to::<U>() }
}

/// Splits a mutable slice into a prefix, a middle viewed as another type,
/// and a suffix, with the middle as long as the input's alignment allows.
///
/// As [`pod_align_to`]; since the middle can be written, both types need
/// both traits: whatever `U`s are written leave initialised bytes that make
/// valid `T`s.
///
/// ```
/// let mut bytes = [0u8; 16];
/// let (head, words, tail) = trelmo::pod_align_to_mut::<u8, u32>(&mut bytes);
/// head.fill(1);
/// words.fill(u32::MAX);
/// tail.fill(1);
/// assert!(bytes.iter().all(|&b| b == 1 || b == 0xff));
/// ```
#[inline]
#[must_use]
pub fn pod_align_to_mut<T: NoUninit + AnyBitPattern, U: NoUninit + AnyBitPattern>(
    vals: &mut [T],
) -> (&mut [T], &mut [U], &mut [T]) {
    // SAFETY: as in `pod_align_to`; in addition the bytes of any `U` written
    // through the middle are initialised (`U: NoUninit`) and make valid `T`s
    // (`T: AnyBitPattern`).
    unsafe { vals.align_to_mut::<U>() }
}
