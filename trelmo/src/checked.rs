// The checked casts: casts to `CheckedBitPattern` types, which view the input
// as the type's `Bits`, test them, and only then hand out the value.

//! Casts to types for which only some bit patterns are valid.
//!
//! The functions of this module work like those of the crate root, but
//! their output type is [`CheckedBitPattern`](trait@crate::CheckedBitPattern)
//! rather than [`AnyBitPattern`](trait@crate::AnyBitPattern): after the
//! size and alignment checks, the input is viewed as the output type's
//! [`Bits`](crate::CheckedBitPattern::Bits) and passed to its
//! [`is_valid_bit_pattern`](crate::CheckedBitPattern::is_valid_bit_pattern);
//! bytes that are no valid value give
//! [`CheckedCastError::InvalidBitPattern`]. The reads at the start or the
//! end of a buffer ([`try_from_bytes_prefix`], [`try_cast_slice_prefix`],
//! ...) test the values they read, and hand back the rest of the buffer
//! untested.
//!
//! The `try_` functions never panic; the others panic with a message that
//! names the function, the types and what was wrong.
//!
//! A `Bits` type whose size or alignment differs from its type's is never
//! trusted: every cast to such a type fails with
//! [`PodCastError::SizeMismatch`] or [`PodCastError::AlignmentMismatch`],
//! whatever the input.
//!
//! ```
//! use trelmo::checked::{self, CheckedCastError};
//!
//! let flags: &[bool] = checked::cast_slice(&[1u8, 0, 1]);
//! assert_eq!(flags, [true, false, true]);
//! assert_eq!(
//!     checked::try_cast_slice::<u8, bool>(&[1, 2]),
//!     Err(CheckedCastError::InvalidBitPattern),
//! );
//! let letter: char = checked::cast(0x41u32);
//! assert_eq!(letter, 'A');
//! assert!(checked::try_cast::<u32, char>(0xD800).is_err()); // a surrogate
//! ```

use core::mem::{align_of, size_of, size_of_val, transmute_copy};
use core::ptr::NonNull;

mod split;

pub use crate::error::CheckedCastError;
use crate::failure::{bytes_failed, cast_failed, Input};
use crate::{CheckedBitPattern, NoUninit, PodCastError};
pub use split::{
    cast_slice_prefix, cast_slice_suffix, from_bytes_prefix, from_bytes_suffix,
    pod_read_unaligned_prefix, pod_read_unaligned_suffix, try_cast_slice_prefix,
    try_cast_slice_suffix, try_from_bytes_prefix, try_from_bytes_prefix_mut, try_from_bytes_suffix,
    try_from_bytes_suffix_mut, try_pod_read_unaligned_prefix, try_pod_read_unaligned_suffix,
};

/// Views bytes as a value, after checking that they are a valid one.
///
/// # Panics
///
/// When [`try_from_bytes`] would fail.
///
/// ```
/// use trelmo::checked;
///
/// assert_eq!(*checked::from_bytes::<bool>(&[1]), true);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn from_bytes<T: CheckedBitPattern>(bytes: &[u8]) -> &T {
    match try_from_bytes(bytes) {
        Ok(t) => t,
        Err(err) => bytes_failed::<T>(
            "checked::from_bytes",
            Input::at(bytes.as_ptr(), bytes.len()),
            &err,
        ),
    }
}

/// Views bytes as a value, after checking that they are a valid one, or
/// says why it cannot.
///
/// # Errors
///
/// As [`crate::try_from_bytes`], wrapped in
/// [`CheckedCastError::PodCastError`], then
/// [`CheckedCastError::InvalidBitPattern`] when the bytes are not a valid
/// `T`.
///
/// ```
/// use trelmo::checked::{self, CheckedCastError};
///
/// assert_eq!(checked::try_from_bytes::<bool>(&[0]), Ok(&false));
/// assert_eq!(checked::try_from_bytes::<bool>(&[3]), Err(CheckedCastError::InvalidBitPattern));
/// ```
#[inline]
pub fn try_from_bytes<T: CheckedBitPattern>(bytes: &[u8]) -> Result<&T, CheckedCastError> {
    check_bits_layout::<T>()?;
    let bits: &T::Bits = crate::try_from_bytes(bytes)?;
    if !T::is_valid_bit_pattern(bits) {
        return Err(CheckedCastError::InvalidBitPattern);
    }
    // SAFETY: `T::Bits` has `T`'s size and alignment (checked above), so
    // `bits` points to `size_of::<T>()` bytes aligned for `T`, and
    // `is_valid_bit_pattern` said that they are a valid `T`. The result
    // borrows `bytes` like `bits` does.
    Ok(unsafe { &*core::ptr::from_ref(bits).cast::<T>() })
}

/// Views bytes as a value, mutably, after checking that they are a valid
/// one, or says why it cannot.
///
/// `T` must be `NoUninit` too: a `T` written through the result becomes the
/// bytes of the input slice, so it must not leave uninitialised bytes there.
///
/// # Errors
///
/// As [`try_from_bytes`].
///
/// ```
/// use trelmo::checked;
///
/// let mut bytes = [0u8];
/// *checked::try_from_bytes_mut::<bool>(&mut bytes).unwrap() = true;
/// assert_eq!(bytes, [1]);
/// ```
#[inline]
pub fn try_from_bytes_mut<T: CheckedBitPattern + NoUninit>(
    bytes: &mut [u8],
) -> Result<&mut T, CheckedCastError> {
    // The shared check gives all the errors; the view is then made again from
    // the mutable slice.
    try_from_bytes::<T>(bytes)?;
    let ptr = if size_of::<T>() == 0 {
        NonNull::<T>::dangling().as_ptr()
    } else {
        bytes.as_mut_ptr().cast::<T>()
    };
    // SAFETY: `try_from_bytes` checked that `bytes` is `size_of::<T>()` bytes,
    // aligned for `T` (a zero-sized `T` gets a dangling, aligned pointer),
    // holding a valid `T`. A `T` written through the result has initialised
    // bytes (`T: NoUninit`), which are valid `u8`s.
    Ok(unsafe { &mut *ptr })
}

/// Reads a value from bytes at any alignment, by copying them, after
/// checking that they are a valid one.
///
/// # Panics
///
/// When [`try_pod_read_unaligned`] would fail.
///
/// ```
/// use trelmo::checked;
///
/// let mut record = [b'#'; 5];
/// record[1..].copy_from_slice(&0xE9u32.to_ne_bytes());
/// assert_eq!(checked::pod_read_unaligned::<char>(&record[1..]), 'é');
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn pod_read_unaligned<T: CheckedBitPattern>(bytes: &[u8]) -> T {
    match try_pod_read_unaligned(bytes) {
        Ok(t) => t,
        Err(err) => bytes_failed::<T>(
            "checked::pod_read_unaligned",
            Input::at(bytes.as_ptr(), bytes.len()),
            &err,
        ),
    }
}

/// Reads a value from bytes at any alignment, by copying them, after
/// checking that they are a valid one, or says why it cannot.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when `bytes` is not exactly
/// `size_of::<T>()` long, then [`CheckedCastError::InvalidBitPattern`].
#[inline]
pub fn try_pod_read_unaligned<T: CheckedBitPattern>(bytes: &[u8]) -> Result<T, CheckedCastError> {
    check_bits_layout::<T>()?;
    let bits: T::Bits = crate::try_pod_read_unaligned(bytes)?;
    into_valid(bits)
}

/// Reinterprets a value as another type of the same size, after checking
/// that its bits are a valid value of it.
///
/// # Panics
///
/// When [`try_cast`] would fail.
///
/// ```
/// use trelmo::checked;
///
/// let id: core::num::NonZeroU16 = checked::cast(7u16);
/// assert_eq!(id.get(), 7);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast<A: NoUninit, B: CheckedBitPattern>(a: A) -> B {
    match try_cast(a) {
        Ok(b) => b,
        Err(err) => cast_failed::<A, B>("checked::cast", Input::value::<A>(), &err),
    }
}

/// Reinterprets a value as another type of the same size, after checking
/// that its bits are a valid value of it, or says why it cannot.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when the two types differ in size, then
/// [`CheckedCastError::InvalidBitPattern`].
#[inline]
pub fn try_cast<A: NoUninit, B: CheckedBitPattern>(a: A) -> Result<B, CheckedCastError> {
    check_bits_layout::<B>()?;
    let bits: B::Bits = crate::try_cast(a)?;
    into_valid(bits)
}

/// Views a reference as a reference to another type of the same size,
/// after checking that its bits are a valid value of it.
///
/// # Panics
///
/// When [`try_cast_ref`] would fail.
///
/// ```
/// use trelmo::checked;
///
/// let raw = 1u8;
/// let flag: &bool = checked::cast_ref(&raw);
/// assert!(*flag);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_ref<A: NoUninit, B: CheckedBitPattern>(a: &A) -> &B {
    match try_cast_ref(a) {
        Ok(b) => b,
        Err(err) => cast_failed::<A, B>("checked::cast_ref", Input::at(a, size_of::<A>()), &err),
    }
}

/// Views a reference as a reference to another type of the same size,
/// after checking that its bits are a valid value of it, or says why it
/// cannot.
///
/// # Errors
///
/// As [`crate::try_cast_ref`], wrapped in
/// [`CheckedCastError::PodCastError`], then
/// [`CheckedCastError::InvalidBitPattern`].
#[inline]
pub fn try_cast_ref<A: NoUninit, B: CheckedBitPattern>(a: &A) -> Result<&B, CheckedCastError> {
    check_bits_layout::<B>()?;
    let bits: &B::Bits = crate::try_cast_ref(a)?;
    if !B::is_valid_bit_pattern(bits) {
        return Err(CheckedCastError::InvalidBitPattern);
    }
    // SAFETY: as in `try_from_bytes`: `B::Bits` has `B`'s layout and the
    // bits are a valid `B`; the result borrows `a` like `bits` does.
    Ok(unsafe { &*core::ptr::from_ref(bits).cast::<B>() })
}

/// Views a slice as a slice of another type that covers the same bytes,
/// after checking that every element is a valid value.
///
/// # Panics
///
/// When [`try_cast_slice`] would fail.
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice<A: NoUninit, B: CheckedBitPattern>(a: &[A]) -> &[B] {
    match try_cast_slice(a) {
        Ok(b) => b,
        Err(err) => cast_failed::<A, B>(
            "checked::cast_slice",
            Input::at(a.as_ptr(), size_of_val(a)),
            &err,
        ),
    }
}

/// Views a slice as a slice of another type that covers the same bytes,
/// after checking that every element is a valid value, or says why it
/// cannot.
///
/// # Errors
///
/// As [`crate::try_cast_slice`], wrapped in
/// [`CheckedCastError::PodCastError`], then
/// [`CheckedCastError::InvalidBitPattern`] when any element is not a valid
/// `B`.
#[inline]
pub fn try_cast_slice<A: NoUninit, B: CheckedBitPattern>(
    a: &[A],
) -> Result<&[B], CheckedCastError> {
    check_bits_layout::<B>()?;
    into_valid_slice(crate::try_cast_slice(a)?)
}

/// Refuses a `Bits` type that does not have its type's layout: the casts
/// reinterpret one as the other, so they never take the impl's word for it.
fn check_bits_layout<T: CheckedBitPattern>() -> Result<(), PodCastError> {
    if size_of::<T::Bits>() != size_of::<T>() {
        return Err(PodCastError::SizeMismatch);
    }
    if align_of::<T::Bits>() != align_of::<T>() {
        return Err(PodCastError::AlignmentMismatch);
    }
    Ok(())
}

/// The values whose bits are `bits`, if every one is valid.
fn into_valid_slice<T: CheckedBitPattern>(bits: &[T::Bits]) -> Result<&[T], CheckedCastError> {
    check_bits_layout::<T>()?;
    // Zero-sized values all have the same bytes, none: when one is valid,
    // all are. Testing one keeps a count read from untrusted bytes (up to
    // `usize::MAX` of them) from costing a call per value.
    let valid = if size_of::<T>() == 0 {
        bits.first().is_none_or(T::is_valid_bit_pattern)
    } else {
        bits.iter().all(T::is_valid_bit_pattern)
    };
    if !valid {
        return Err(CheckedCastError::InvalidBitPattern);
    }
    // SAFETY: `T::Bits` has `T`'s size and alignment (checked above), so the
    // memory of `bits` holds `bits.len()` aligned `T`s (its pointer is
    // dangling and aligned when it covers no bytes), and every one of them
    // was found valid. The result borrows what `bits` borrows.
    Ok(unsafe { core::slice::from_raw_parts(bits.as_ptr().cast::<T>(), bits.len()) })
}

/// The value whose bits are `bits`, if they are a valid one.
fn into_valid<T: CheckedBitPattern>(bits: T::Bits) -> Result<T, CheckedCastError> {
    check_bits_layout::<T>()?;
    if !T::is_valid_bit_pattern(&bits) {
        return Err(CheckedCastError::InvalidBitPattern);
    }
    // SAFETY: `T::Bits` has `T`'s size (checked above) and
    // `is_valid_bit_pattern` said that the bits are a valid `T`.
    Ok(unsafe { transmute_copy::<T::Bits, T>(&bits) })
}
