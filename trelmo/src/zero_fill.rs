// Overwriting values in place with zero bytes: the old values are dropped
// first, and the zeroes are written even when one of their drops panics.

use core::ptr;

use crate::Zeroable;

/// Replaces every value of a slice by its all-zero value, in place.
///
/// The old values are dropped first: a `Zeroable` type may own resources,
/// such as `Option<Box<T>>`, whose zero is `None`. Then the slice's bytes are
/// set to zero directly, without making a zero value elsewhere and moving
/// it, so a large element costs no stack. If a drop panics, the other
/// values are still dropped and the zeroes still written before the panic
/// goes on, so the slice never holds a dropped value.
///
/// ```
/// let mut samples = [3i16, -4, 5];
/// trelmo::fill_zeroes(&mut samples);
/// assert_eq!(samples, [0; 3]);
/// ```
///
/// With feature `alloc`, `Option<Box<T>>` is `Zeroable`:
///
#[cfg_attr(feature = "alloc", doc = "```")]
#[cfg_attr(not(feature = "alloc"), doc = "```ignore")]
/// let mut slots = vec![Some(Box::new(1u32)), None, Some(Box::new(2))];
/// trelmo::fill_zeroes(&mut slots); // the two boxes are freed
/// assert!(slots.iter().all(Option::is_none));
/// ```
#[inline]
pub fn fill_zeroes<T: Zeroable>(slice: &mut [T]) {
    let values: *mut [T] = ptr::from_mut(slice);
    // Runs on the normal path and on unwinding out of a drop alike.
    let zeroes = WriteZeroesOnDrop { values };
    // SAFETY: the slice's values are valid and owned through `&mut`; once
    // dropped they are never used again, since `zeroes` overwrites them
    // before anything can see the slice, also when a drop panics (the drop
    // glue of a slice drops the remaining values before unwinding on).
    unsafe { ptr::drop_in_place(values) };
    drop(zeroes);
}

/// Replaces a value by its all-zero value, in place.
///
/// As [`fill_zeroes`] for one value: the old value is dropped, then its
/// bytes are set to zero without a zero value being made elsewhere.
///
/// ```
/// let mut counters = [7u64; 4];
/// trelmo::write_zeroes(&mut counters);
/// assert_eq!(counters, [0; 4]);
/// ```
#[inline]
pub fn write_zeroes<T: Zeroable>(target: &mut T) {
    fill_zeroes(core::slice::from_mut(target));
}

/// Writes zero bytes over `values` when dropped.
struct WriteZeroesOnDrop<T: Zeroable> {
    values: *mut [T],
}

impl<T: Zeroable> Drop for WriteZeroesOnDrop<T> {
    fn drop(&mut self) {
        // SAFETY: `values` comes from a live `&mut [T]`, so its memory is
        // valid for writes and aligned; zero bytes are a valid `T`
        // (`T: Zeroable`), and the values they replace are already dropped.
        unsafe { ptr::write_bytes(self.values.cast::<T>(), 0, self.values.len()) };
    }
}
