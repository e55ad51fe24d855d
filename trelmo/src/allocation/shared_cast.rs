// The owning casts of `Rc` and `Arc`, of a value or a slice: the shared
// allocation, reference counts included, is kept and its value
// reinterpreted as another type.

use alloc::rc::Rc;
#[cfg(target_has_atomic = "ptr")]
use alloc::sync::Arc;
use core::ops::Deref;
use core::ptr;

use super::owning::{accepted, check_alignment, check_value, Refused};
use crate::cast::slice_len;
use crate::{AnyBitPattern, NoUninit};

/// Reinterprets the value of an `Rc` as another type, in its allocation.
///
/// # Panics
///
/// When [`try_cast_rc`] would refuse.
///
/// ```
/// use std::rc::Rc;
///
/// let color: Rc<[u8; 4]> = Rc::new([0x11, 0x22, 0x33, 0x44]);
/// let halves: Rc<[[u8; 2]; 2]> = trelmo::allocation::cast_rc(color);
/// assert_eq!(halves[1], [0x33, 0x44]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_rc<A: NoUninit, B: AnyBitPattern>(input: Rc<A>) -> Rc<B> {
    accepted::<A, B, _, _>("allocation::cast_rc", try_cast_rc(input))
}

/// Reinterprets the value of an `Rc` as another type, in its allocation, or
/// gives it back with the reason it cannot.
///
/// The output shares the input's reference counts: its clones and the
/// input's count together (see [shared allocations](super#what-an-owning-cast-needs)).
///
/// # Errors
///
/// With the input, untouched:
/// [`SizeMismatch`](crate::PodCastError::SizeMismatch) when the two types
/// differ in size, then
/// [`AlignmentMismatch`](crate::PodCastError::AlignmentMismatch) when they
/// differ in alignment, zero-sized types included, since the reference
/// counts' place depends on it.
///
/// ```
/// use std::rc::Rc;
/// use trelmo::allocation::try_cast_rc;
/// use trelmo::PodCastError;
///
/// let word = Rc::new(1u32);
/// let keep = Rc::clone(&word);
/// let float: Rc<f32> = try_cast_rc(word).unwrap();
/// assert_eq!((*float, Rc::strong_count(&keep)), (f32::from_bits(1), 2));
/// let (err, float) = try_cast_rc::<f32, u64>(float).unwrap_err();
/// assert_eq!((err, Rc::strong_count(&float)), (PodCastError::SizeMismatch, 2));
/// ```
#[inline]
pub fn try_cast_rc<A: NoUninit, B: AnyBitPattern>(input: Rc<A>) -> Result<Rc<B>, Refused<Rc<A>>> {
    try_cast_value::<RcPointer, A, B>(input)
}

/// Reinterprets the slice of an `Rc<[A]>` as a slice of another type, in its
/// allocation.
///
/// # Panics
///
/// When [`try_cast_slice_rc`] would refuse.
///
/// ```
/// use std::rc::Rc;
///
/// let samples: Rc<[i16]> = Rc::from([1, -1, 2, -2]);
/// let frames: Rc<[[i16; 2]]> = trelmo::allocation::cast_slice_rc(samples);
/// assert_eq!(*frames, [[1, -1], [2, -2]]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice_rc<A: NoUninit, B: AnyBitPattern>(input: Rc<[A]>) -> Rc<[B]> {
    accepted::<A, B, _, _>("allocation::cast_slice_rc", try_cast_slice_rc(input))
}

/// Reinterprets the slice of an `Rc<[A]>` as a slice of another type, in its
/// allocation, or gives it back with the reason it cannot.
///
/// The output's length is the input's length in bytes divided by the size
/// of `B`; it shares the input's reference counts.
///
/// # Errors
///
/// With the input, untouched:
/// [`SizeMismatch`](crate::PodCastError::SizeMismatch) when one of the
/// element types is zero-sized and the other is not,
/// [`OutputSliceWouldHaveSlop`](crate::PodCastError::OutputSliceWouldHaveSlop)
/// when the input's length in bytes is not a multiple of `B`'s size, then
/// [`AlignmentMismatch`](crate::PodCastError::AlignmentMismatch) when the
/// element types differ in alignment, even for an empty slice.
///
/// ```
/// use std::rc::Rc;
/// use trelmo::allocation::try_cast_slice_rc;
/// use trelmo::PodCastError;
///
/// let samples: Rc<[i16]> = Rc::from([1, -1, 2]);
/// let (err, samples) = try_cast_slice_rc::<i16, [i16; 2]>(samples).unwrap_err();
/// assert_eq!((err, samples.len()), (PodCastError::OutputSliceWouldHaveSlop, 3));
/// ```
#[inline]
pub fn try_cast_slice_rc<A: NoUninit, B: AnyBitPattern>(
    input: Rc<[A]>,
) -> Result<Rc<[B]>, Refused<Rc<[A]>>> {
    try_cast_slice::<RcPointer, A, B>(input)
}

/// Reinterprets the value of an `Arc` as another type, in its allocation.
///
/// # Panics
///
/// When [`try_cast_arc`] would refuse.
///
/// ```
/// use std::sync::Arc;
///
/// let color: Arc<[u8; 4]> = Arc::new([0x11, 0x22, 0x33, 0x44]);
/// let halves: Arc<[[u8; 2]; 2]> = trelmo::allocation::cast_arc(color);
/// assert_eq!(halves[1], [0x33, 0x44]);
/// ```
#[cfg(target_has_atomic = "ptr")]
#[inline]
#[must_use]
#[track_caller]
pub fn cast_arc<A: NoUninit, B: AnyBitPattern>(input: Arc<A>) -> Arc<B> {
    accepted::<A, B, _, _>("allocation::cast_arc", try_cast_arc(input))
}

/// Reinterprets the value of an `Arc` as another type, in its allocation,
/// or gives it back with the reason it cannot.
///
/// As [`try_cast_rc`], for `Arc`. Neither type has interior mutability,
/// so the threads that share the allocation only ever read it.
///
/// # Errors
///
/// As [`try_cast_rc`].
///
/// ```
/// use std::sync::Arc;
/// use trelmo::allocation::try_cast_arc;
/// use trelmo::PodCastError;
///
/// let word = Arc::new(1u32);
/// let (err, word) = try_cast_arc::<u32, [u8; 4]>(word).unwrap_err();
/// assert_eq!((err, *word), (PodCastError::AlignmentMismatch, 1));
/// ```
#[cfg(target_has_atomic = "ptr")]
#[inline]
pub fn try_cast_arc<A: NoUninit, B: AnyBitPattern>(
    input: Arc<A>,
) -> Result<Arc<B>, Refused<Arc<A>>> {
    try_cast_value::<ArcPointer, A, B>(input)
}

/// Reinterprets the slice of an `Arc<[A]>` as a slice of another type, in
/// its allocation.
///
/// # Panics
///
/// When [`try_cast_slice_arc`] would refuse.
///
/// ```
/// use std::sync::Arc;
///
/// let samples: Arc<[i16]> = Arc::from([1, -1, 2, -2]);
/// let frames: Arc<[[i16; 2]]> = trelmo::allocation::cast_slice_arc(samples);
/// assert_eq!(*frames, [[1, -1], [2, -2]]);
/// ```
#[cfg(target_has_atomic = "ptr")]
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice_arc<A: NoUninit, B: AnyBitPattern>(input: Arc<[A]>) -> Arc<[B]> {
    accepted::<A, B, _, _>("allocation::cast_slice_arc", try_cast_slice_arc(input))
}

/// Reinterprets the slice of an `Arc<[A]>` as a slice of another type, in
/// its allocation, or gives it back with the reason it cannot.
///
/// As [`try_cast_slice_rc`], for `Arc`.
///
/// # Errors
///
/// As [`try_cast_slice_rc`].
///
/// ```
/// use std::sync::Arc;
/// use trelmo::allocation::try_cast_slice_arc;
///
/// let words: Arc<[u32]> = Arc::from([1, 2]);
/// let floats: Arc<[f32]> = try_cast_slice_arc(words).unwrap();
/// assert_eq!(floats.len(), 2);
/// ```
#[cfg(target_has_atomic = "ptr")]
#[inline]
pub fn try_cast_slice_arc<A: NoUninit, B: AnyBitPattern>(
    input: Arc<[A]>,
) -> Result<Arc<[B]>, Refused<Arc<[A]>>> {
    try_cast_slice::<ArcPointer, A, B>(input)
}

/// `Rc` or `Arc`: a reference-counted pointer that gives up its pointer and
/// takes it back, so that one implementation serves both.
trait SharedPointer {
    type To<T: ?Sized>: Deref<Target = T>;

    fn into_raw<T: ?Sized>(this: Self::To<T>) -> *const T;

    /// # Safety
    ///
    /// As `Rc::from_raw`: `ptr` comes from `into_raw` of this pointer type,
    /// its value has the same size and alignment as the value it was given
    /// up with, and the count it held is handed back only once.
    unsafe fn from_raw<T: ?Sized>(ptr: *const T) -> Self::To<T>;
}

struct RcPointer;

impl SharedPointer for RcPointer {
    type To<T: ?Sized> = Rc<T>;

    fn into_raw<T: ?Sized>(this: Rc<T>) -> *const T {
        Rc::into_raw(this)
    }

    unsafe fn from_raw<T: ?Sized>(ptr: *const T) -> Rc<T> {
        // SAFETY: the caller keeps the contract of `Rc::from_raw`.
        unsafe { Rc::from_raw(ptr) }
    }
}

#[cfg(target_has_atomic = "ptr")]
struct ArcPointer;

#[cfg(target_has_atomic = "ptr")]
impl SharedPointer for ArcPointer {
    type To<T: ?Sized> = Arc<T>;

    fn into_raw<T: ?Sized>(this: Arc<T>) -> *const T {
        Arc::into_raw(this)
    }

    unsafe fn from_raw<T: ?Sized>(ptr: *const T) -> Arc<T> {
        // SAFETY: the caller keeps the contract of `Arc::from_raw`.
        unsafe { Arc::from_raw(ptr) }
    }
}

/// The result of a cast from `P::To<A>` to `P::To<B>`.
type SharedCast<P, A, B> =
    Result<<P as SharedPointer>::To<B>, Refused<<P as SharedPointer>::To<A>>>;

fn try_cast_value<P: SharedPointer, A: NoUninit, B: AnyBitPattern>(
    input: P::To<A>,
) -> SharedCast<P, A, B> {
    // The reference counts always take memory, whatever the value's size.
    if let Err(err) = check_value::<A, B>(true) {
        return Err((err, input));
    }
    let value = P::into_raw(input).cast::<B>();
    // SAFETY: the pointer comes from `into_raw` of the same pointer type, and
    // `B` has `A`'s size and alignment (checked above), so the allocation's
    // layout, counts and value, is the same for both. The bytes are
    // initialised (`A: NoUninit`) and make a valid `B`; they are shared with
    // the input's clones, which only read them (no interior mutability on
    // either side), and the count of the input is handed over once.
    Ok(unsafe { P::from_raw(value) })
}

fn try_cast_slice<P: SharedPointer, A: NoUninit, B: AnyBitPattern>(
    input: P::To<[A]>,
) -> SharedCast<P, [A], [B]> {
    let len = match slice_len::<A, B>(input.len()) {
        Ok(len) => len,
        Err(err) => return Err((err, input)),
    };
    if let Err(err) = check_alignment::<A, B>(true) {
        return Err((err, input));
    }
    let data = P::into_raw(input).cast::<B>();
    // SAFETY: as in `try_cast_value`: `len` values of `B` cover exactly the
    // bytes of the input's slice, with the same alignment (checked above),
    // so the allocation's layout is the same for both.
    Ok(unsafe { P::from_raw(ptr::slice_from_raw_parts(data, len)) })
}
