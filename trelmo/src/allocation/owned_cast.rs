// The owning casts of `Box<T>`, `Box<[T]>` and `Vec<T>`: the allocation is
// kept, and reinterpreted as values of another type.

use alloc::boxed::Box;
use alloc::vec::Vec;
use core::mem::{size_of, size_of_val, ManuallyDrop};
use core::ptr;

use super::owning::{accepted, check_alignment, check_value, Refused};
use super::zeroed::{zeroed_box, zeroed_slice_box, zeroed_vec};
use crate::cast::slice_len;
use crate::{AnyBitPattern, NoUninit, PodCastError};

/// Reinterprets a boxed value as another type, in its allocation.
///
/// # Panics
///
/// When [`try_cast_box`] would refuse.
///
/// ```
/// let pixel: Box<[u8; 4]> = Box::new([1, 2, 3, 4]);
/// let halves: Box<[[u8; 2]; 2]> = trelmo::allocation::cast_box(pixel);
/// assert_eq!(*halves, [[1, 2], [3, 4]]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_box<A: NoUninit, B: AnyBitPattern>(input: Box<A>) -> Box<B> {
    accepted::<A, B, _, _>("allocation::cast_box", try_cast_box(input))
}

/// Reinterprets a boxed value as another type, in its allocation, or gives
/// it back with the reason it cannot.
///
/// # Errors
///
/// With the input, untouched:
/// [`SizeMismatch`](crate::PodCastError::SizeMismatch) when the two types
/// differ in size, then
/// [`AlignmentMismatch`](crate::PodCastError::AlignmentMismatch) when they
/// differ in alignment (see [what an owning cast needs](super#what-an-owning-cast-needs)).
/// Zero-sized types need no alignment: nothing was allocated.
///
/// ```
/// use trelmo::allocation::try_cast_box;
/// use trelmo::PodCastError;
///
/// let word = Box::new(7u32);
/// // `[u8; 4]` needs less alignment, but the memory must be freed as a `u32`'s.
/// let (err, word) = try_cast_box::<u32, [u8; 4]>(word).unwrap_err();
/// assert_eq!((err, *word), (PodCastError::AlignmentMismatch, 7));
/// assert_eq!(*try_cast_box::<u32, f32>(word).unwrap(), f32::from_bits(7));
/// ```
#[inline]
pub fn try_cast_box<A: NoUninit, B: AnyBitPattern>(
    input: Box<A>,
) -> Result<Box<B>, Refused<Box<A>>> {
    let owns_memory = size_of::<A>() != 0;
    if let Err(err) = check_value::<A, B>(owns_memory) {
        return Err((err, input));
    }
    if !owns_memory {
        return Ok(zeroed_box());
    }
    // SAFETY: the pointer comes from a `Box<A>` allocated by the global
    // allocator with `A`'s layout, which is `B`'s (same size and alignment,
    // checked above); its initialised bytes (`A: NoUninit`) make a valid `B`,
    // which the new box owns alone.
    Ok(unsafe { Box::from_raw(Box::into_raw(input).cast::<B>()) })
}

/// Reinterprets a boxed slice as a slice of another type, in its
/// allocation.
///
/// # Panics
///
/// When [`try_cast_slice_box`] would refuse.
///
/// ```
/// let samples: Box<[u32]> = vec![1, 2, 3].into_boxed_slice();
/// let floats: Box<[f32]> = trelmo::allocation::cast_slice_box(samples);
/// assert_eq!(floats.len(), 3);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice_box<A: NoUninit, B: AnyBitPattern>(input: Box<[A]>) -> Box<[B]> {
    accepted::<A, B, _, _>("allocation::cast_slice_box", try_cast_slice_box(input))
}

/// Reinterprets a boxed slice as a slice of another type, in its
/// allocation, or gives it back with the reason it cannot.
///
/// The output's length is the input's length in bytes divided by the size
/// of `B`.
///
/// # Errors
///
/// With the input, untouched:
/// [`SizeMismatch`](crate::PodCastError::SizeMismatch) when one of the
/// element types is zero-sized and the other is not,
/// [`OutputSliceWouldHaveSlop`](crate::PodCastError::OutputSliceWouldHaveSlop)
/// when the input's length in bytes is not a multiple of `B`'s size, then
/// [`AlignmentMismatch`](crate::PodCastError::AlignmentMismatch) when the
/// element types differ in alignment and the slice covers any bytes.
///
/// ```
/// use trelmo::allocation::try_cast_slice_box;
/// use trelmo::PodCastError;
///
/// let frames: Box<[[u16; 2]]> = vec![[1, 2], [3, 4]].into_boxed_slice();
/// let samples = try_cast_slice_box::<[u16; 2], u16>(frames).unwrap();
/// assert_eq!(*samples, [1, 2, 3, 4]);
/// let (err, samples) = try_cast_slice_box::<u16, [u16; 3]>(samples).unwrap_err();
/// assert_eq!((err, samples.len()), (PodCastError::OutputSliceWouldHaveSlop, 4));
/// ```
#[inline]
pub fn try_cast_slice_box<A: NoUninit, B: AnyBitPattern>(
    input: Box<[A]>,
) -> Result<Box<[B]>, Refused<Box<[A]>>> {
    let owns_memory = size_of_val(&*input) != 0;
    let len = match slice_len::<A, B>(input.len()) {
        Ok(len) => len,
        Err(err) => return Err((err, input)),
    };
    if let Err(err) = check_alignment::<A, B>(owns_memory) {
        return Err((err, input));
    }
    if !owns_memory {
        return Ok(zeroed_slice_box(len));
    }
    let data = Box::into_raw(input).cast::<B>();
    // SAFETY: the pointer comes from a `Box<[A]>` allocated by the global
    // allocator for its bytes with `A`'s alignment; `len` values of `B`
    // cover exactly those bytes, with `B`'s alignment, `A`'s (checked above),
    // so the layout is the same. The initialised bytes (`A: NoUninit`) make
    // valid `B`s, which the new box owns alone.
    Ok(unsafe { Box::from_raw(ptr::slice_from_raw_parts_mut(data, len)) })
}

/// Reinterprets a vector as a vector of another type, in its allocation.
///
/// # Panics
///
/// When [`try_cast_vec`] would refuse.
///
/// ```
/// let pairs: Vec<[u32; 2]> = vec![[1, 2], [3, 4]];
/// let words: Vec<u32> = trelmo::allocation::cast_vec(pairs);
/// assert_eq!((words.len(), words.capacity()), (4, 4));
/// assert_eq!(words, [1, 2, 3, 4]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_vec<A: NoUninit, B: AnyBitPattern>(input: Vec<A>) -> Vec<B> {
    accepted::<A, B, _, _>("allocation::cast_vec", try_cast_vec(input))
}

/// Reinterprets a vector as a vector of another type, in its allocation,
/// or gives it back with the reason it cannot.
///
/// The output's length and capacity are the input's, in bytes, divided by
/// the size of `B`.
///
/// # Errors
///
/// With the input, untouched:
/// [`SizeMismatch`](crate::PodCastError::SizeMismatch) when one of the
/// element types is zero-sized and the other is not,
/// [`OutputSliceWouldHaveSlop`](crate::PodCastError::OutputSliceWouldHaveSlop)
/// when the input's length or its capacity in bytes is not a multiple of
/// `B`'s size, then
/// [`AlignmentMismatch`](crate::PodCastError::AlignmentMismatch) when the
/// element types differ in alignment and the vector has allocated memory.
///
/// ```
/// use trelmo::allocation::try_cast_vec;
/// use trelmo::PodCastError;
///
/// let mut bytes: Vec<[u8; 2]> = Vec::with_capacity(3);
/// bytes.extend([[1, 2], [3, 4]]);
/// // Four bytes would make a `[u8; 4]`, but the six of the capacity would not.
/// let (err, bytes) = try_cast_vec::<[u8; 2], [u8; 4]>(bytes).unwrap_err();
/// assert_eq!(err, PodCastError::OutputSliceWouldHaveSlop);
/// assert_eq!(bytes, [[1, 2], [3, 4]]);
/// ```
#[inline]
pub fn try_cast_vec<A: NoUninit, B: AnyBitPattern>(
    input: Vec<A>,
) -> Result<Vec<B>, Refused<Vec<A>>> {
    let owns_memory = input.capacity() * size_of::<A>() != 0;
    let (len, capacity) = match vec_lengths::<A, B>(&input, owns_memory) {
        Ok(lengths) => lengths,
        Err(err) => return Err((err, input)),
    };
    if !owns_memory {
        return Ok(zeroed_vec(len));
    }
    let mut input = ManuallyDrop::new(input);
    // SAFETY: the pointer comes from a `Vec<A>` allocated by the global
    // allocator for `input.capacity()` values of `A`; `capacity` values of
    // `B` take the same bytes, with the same alignment (checked above), and
    // its first `len` values cover exactly the initialised bytes of the
    // input's values (`A: NoUninit`), which make valid `B`s. The input is
    // not dropped, so the new vector owns the allocation alone.
    Ok(unsafe { Vec::from_raw_parts(input.as_mut_ptr().cast::<B>(), len, capacity) })
}

/// The length and the capacity of the vector of `B` over `input`'s
/// allocation; sizes are checked before the alignment.
fn vec_lengths<A, B>(input: &Vec<A>, owns_memory: bool) -> Result<(usize, usize), PodCastError> {
    let len = slice_len::<A, B>(input.len())?;
    let capacity = slice_len::<A, B>(input.capacity())?;
    check_alignment::<A, B>(owns_memory)?;
    Ok((len, capacity))
}
