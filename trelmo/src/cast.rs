// The casts at the crate root that are checked at run time: between values,
// references and slices of `NoUninit` and `AnyBitPattern` types, and between
// them and bytes.
//
// The root's other reinterpretations are the casts checked when compiling
// (`must_cast.rs`), `pod_align_to` (`align_to.rs`) and the zero fills
// (`zero_fill.rs`); the owning casts live in `allocation`. The rule behind
// each: the source is read as bytes, so it must be `NoUninit`;
// the target is made from those bytes, so it must be `AnyBitPattern`; a
// mutable cast also writes target values back into the source, so both
// sides need both. Sizes are checked before alignments.

use core::mem::{size_of, size_of_val, transmute_copy};
use core::ptr::NonNull;

use crate::failure::{bytes_failed, cast_failed, Input};
use crate::{AnyBitPattern, NoUninit, PodCastError, Zeroable};

/// The value whose bytes are all zero.
///
/// ```
/// let origin: [f32; 3] = trelmo::zeroed();
/// assert_eq!(origin, [0.0; 3]);
/// ```
#[inline]
#[must_use]
pub fn zeroed<T: Zeroable>() -> T {
    T::zeroed()
}

/// Views a value as its bytes.
///
/// ```
/// let word = 0x0102_0304u32;
/// assert_eq!(trelmo::bytes_of(&word), word.to_ne_bytes());
/// ```
#[inline]
#[must_use]
pub fn bytes_of<T: NoUninit>(t: &T) -> &[u8] {
    // SAFETY: `T: NoUninit` means every one of the `size_of::<T>()` bytes at
    // `t` is initialised, so they are valid `u8`s; `u8` needs no alignment,
    // and the slice borrows `t` for its whole life. `T` has no interior
    // mutability, so the bytes cannot change while they are borrowed.
    unsafe { core::slice::from_raw_parts(core::ptr::from_ref(t).cast::<u8>(), size_of::<T>()) }
}

/// Views a value as its bytes, mutably.
///
/// ```
/// let mut word = 0u32;
/// trelmo::bytes_of_mut(&mut word).fill(0xff);
/// assert_eq!(word, u32::MAX);
/// ```
#[inline]
#[must_use]
pub fn bytes_of_mut<T: NoUninit + AnyBitPattern>(t: &mut T) -> &mut [u8] {
    // SAFETY: as in `bytes_of`; in addition `T: AnyBitPattern`, so whatever
    // bytes are written through the slice leave a valid `T`.
    unsafe { core::slice::from_raw_parts_mut(core::ptr::from_mut(t).cast::<u8>(), size_of::<T>()) }
}

/// Views bytes as a value.
///
/// # Panics
///
/// When [`try_from_bytes`] would fail: `bytes` is not exactly
/// `size_of::<T>()` long, or not aligned for `T`.
///
/// ```
/// let words = [7u32, 9];
/// let bytes: &[u8] = trelmo::cast_slice(&words);
/// assert_eq!(*trelmo::from_bytes::<u32>(&bytes[4..]), 9);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn from_bytes<T: AnyBitPattern>(bytes: &[u8]) -> &T {
    match try_from_bytes(bytes) {
        Ok(t) => t,
        Err(err) => bytes_failed::<T>("from_bytes", Input::at(bytes.as_ptr(), bytes.len()), &err),
    }
}

/// Views bytes as a value, or says why it cannot.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when `bytes` is not exactly
/// `size_of::<T>()` long, then [`PodCastError::Misaligned`] when it is not
/// aligned for `T`.
///
/// ```
/// use trelmo::PodCastError;
///
/// let words = [7u32, 9];
/// let bytes: &[u8] = trelmo::cast_slice(&words);
/// assert_eq!(trelmo::try_from_bytes::<u32>(&bytes[..4]), Ok(&7));
/// assert_eq!(trelmo::try_from_bytes::<u32>(&bytes[..3]), Err(PodCastError::SizeMismatch));
/// assert_eq!(trelmo::try_from_bytes::<u32>(&bytes[1..5]), Err(PodCastError::Misaligned));
/// ```
#[inline]
pub fn try_from_bytes<T: AnyBitPattern>(bytes: &[u8]) -> Result<&T, PodCastError> {
    if bytes.len() != size_of::<T>() {
        return Err(PodCastError::SizeMismatch);
    }
    let ptr = output_ptr::<T>(bytes.as_ptr().cast_mut(), 1)?;
    // SAFETY: `ptr` is aligned for `T` (or dangling for a zero-sized `T`) and
    // covers exactly the `size_of::<T>()` initialised bytes of `bytes`; any
    // bytes are a valid `T`, and the result borrows `bytes`.
    Ok(unsafe { &*ptr })
}

/// Views bytes as a value, mutably.
///
/// # Panics
///
/// When [`try_from_bytes_mut`] would fail.
///
/// ```
/// let mut words = [0u32; 2];
/// let bytes: &mut [u8] = trelmo::cast_slice_mut(&mut words);
/// *trelmo::from_bytes_mut::<u32>(&mut bytes[4..]) = 5;
/// assert_eq!(words, [0, 5]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn from_bytes_mut<T: NoUninit + AnyBitPattern>(bytes: &mut [u8]) -> &mut T {
    let input = Input::at(bytes.as_ptr(), bytes.len());
    match try_from_bytes_mut(bytes) {
        Ok(t) => t,
        Err(err) => bytes_failed::<T>("from_bytes_mut", input, &err),
    }
}

/// Views bytes as a value, mutably, or says why it cannot.
///
/// # Errors
///
/// As [`try_from_bytes`].
#[inline]
pub fn try_from_bytes_mut<T: NoUninit + AnyBitPattern>(
    bytes: &mut [u8],
) -> Result<&mut T, PodCastError> {
    if bytes.len() != size_of::<T>() {
        return Err(PodCastError::SizeMismatch);
    }
    let ptr = output_ptr::<T>(bytes.as_mut_ptr(), 1)?;
    // SAFETY: as in `try_from_bytes`; in addition `T: NoUninit`, so whatever
    // `T` is written through the result leaves initialised bytes, valid `u8`s.
    Ok(unsafe { &mut *ptr })
}

/// Reads a value from bytes at any alignment, by copying them.
///
/// # Panics
///
/// When `bytes` is not exactly `size_of::<T>()` long.
///
/// ```
/// let packet = [0xAAu8, 1, 0, 0, 0];
/// let length: u32 = trelmo::pod_read_unaligned(&packet[1..]);
/// assert_eq!(length, u32::from_ne_bytes([1, 0, 0, 0]));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn pod_read_unaligned<T: AnyBitPattern>(bytes: &[u8]) -> T {
    match try_pod_read_unaligned(bytes) {
        Ok(t) => t,
        Err(err) => bytes_failed::<T>(
            "pod_read_unaligned",
            Input::at(bytes.as_ptr(), bytes.len()),
            &err,
        ),
    }
}

/// Reads a value from bytes at any alignment, or says why it cannot.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when `bytes` is not exactly
/// `size_of::<T>()` long.
#[inline]
pub fn try_pod_read_unaligned<T: AnyBitPattern>(bytes: &[u8]) -> Result<T, PodCastError> {
    if bytes.len() != size_of::<T>() {
        return Err(PodCastError::SizeMismatch);
    }
    // SAFETY: `bytes` holds exactly `size_of::<T>()` initialised bytes, any of
    // which make a valid `T`; `read_unaligned` needs no alignment.
    Ok(unsafe { bytes.as_ptr().cast::<T>().read_unaligned() })
}

/// Reinterprets a value as another type of the same size.
///
/// # Panics
///
/// When the two types differ in size.
///
/// ```
/// let bits: u64 = trelmo::cast(-0.0f64);
/// assert_eq!(bits, 1 << 63);
/// let halves: [u16; 2] = trelmo::cast(0u32);
/// assert_eq!(halves, [0, 0]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast<A: NoUninit, B: AnyBitPattern>(a: A) -> B {
    match try_cast(a) {
        Ok(b) => b,
        Err(err) => cast_failed::<A, B>("cast", Input::value::<A>(), &err),
    }
}

/// Reinterprets a value as another type of the same size, or says why it
/// cannot.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when the two types differ in size.
#[inline]
pub fn try_cast<A: NoUninit, B: AnyBitPattern>(a: A) -> Result<B, PodCastError> {
    if size_of::<A>() != size_of::<B>() {
        return Err(PodCastError::SizeMismatch);
    }
    // SAFETY: the sizes are equal, `a`'s bytes are all initialised
    // (`A: NoUninit`) and any bytes make a valid `B`; `transmute_copy` reads
    // them unaligned when `B` needs more alignment than `A`.
    Ok(unsafe { transmute_copy::<A, B>(&a) })
}

/// Views a reference as a reference to another type of the same size.
///
/// # Panics
///
/// When [`try_cast_ref`] would fail.
///
/// ```
/// let rgba = [0x11u8, 0x22, 0x33, 0x44];
/// let channels: &[[u8; 2]; 2] = trelmo::cast_ref(&rgba);
/// assert_eq!(channels[1], [0x33, 0x44]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_ref<A: NoUninit, B: AnyBitPattern>(a: &A) -> &B {
    match try_cast_ref(a) {
        Ok(b) => b,
        Err(err) => cast_failed::<A, B>("cast_ref", Input::at(a, size_of::<A>()), &err),
    }
}

/// Views a reference as a reference to another type of the same size, or
/// says why it cannot.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when the two types differ in size, then
/// [`PodCastError::Misaligned`] when `a` is not aligned for `B`.
#[inline]
pub fn try_cast_ref<A: NoUninit, B: AnyBitPattern>(a: &A) -> Result<&B, PodCastError> {
    if size_of::<A>() != size_of::<B>() {
        return Err(PodCastError::SizeMismatch);
    }
    let ptr = output_ptr::<B>(core::ptr::from_ref(a).cast_mut().cast::<u8>(), 1)?;
    // SAFETY: `ptr` is aligned for `B` (or dangling for a zero-sized `B`) and
    // covers `a`'s `size_of::<B>()` initialised bytes, which make a valid
    // `B`; the result borrows `a`, which has no interior mutability.
    Ok(unsafe { &*ptr })
}

/// Views a mutable reference as a mutable reference to another type of the
/// same size.
///
/// # Panics
///
/// When [`try_cast_mut`] would fail.
///
/// ```
/// let mut pair = [0u16; 2];
/// *trelmo::cast_mut::<[u16; 2], u32>(&mut pair) = u32::MAX;
/// assert_eq!(pair, [u16::MAX; 2]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_mut<A: NoUninit + AnyBitPattern, B: NoUninit + AnyBitPattern>(a: &mut A) -> &mut B {
    let input = Input::at(a, size_of::<A>());
    match try_cast_mut(a) {
        Ok(b) => b,
        Err(err) => cast_failed::<A, B>("cast_mut", input, &err),
    }
}

/// Views a mutable reference as a mutable reference to another type of the
/// same size, or says why it cannot.
///
/// # Errors
///
/// As [`try_cast_ref`].
#[inline]
pub fn try_cast_mut<A: NoUninit + AnyBitPattern, B: NoUninit + AnyBitPattern>(
    a: &mut A,
) -> Result<&mut B, PodCastError> {
    if size_of::<A>() != size_of::<B>() {
        return Err(PodCastError::SizeMismatch);
    }
    let ptr = output_ptr::<B>(core::ptr::from_mut(a).cast::<u8>(), 1)?;
    // SAFETY: as in `try_cast_ref`; in addition whatever `B` is written
    // through the result has initialised bytes (`B: NoUninit`), which make a
    // valid `A` (`A: AnyBitPattern`).
    Ok(unsafe { &mut *ptr })
}

/// Views a slice as a slice of another type that covers the same bytes.
///
/// The output's length is the input's length in bytes divided by the size
/// of `B`.
///
/// # Panics
///
/// When [`try_cast_slice`] would fail.
///
/// ```
/// let samples = [1u16, 2, 3, 4];
/// let frames: &[[u16; 2]] = trelmo::cast_slice(&samples);
/// assert_eq!(frames, [[1, 2], [3, 4]]);
/// assert_eq!(trelmo::cast_slice::<u16, u8>(&samples).len(), 8);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice<A: NoUninit, B: AnyBitPattern>(a: &[A]) -> &[B] {
    match try_cast_slice(a) {
        Ok(b) => b,
        Err(err) => cast_failed::<A, B>("cast_slice", Input::at(a.as_ptr(), size_of_val(a)), &err),
    }
}

/// Views a slice as a slice of another type that covers the same bytes, or
/// says why it cannot.
///
/// An output that covers no bytes (an empty slice, or a slice of a
/// zero-sized type) needs no alignment.
///
/// # Errors
///
/// - [`PodCastError::SizeMismatch`] when one of the two element types is
///   zero-sized and the other is not;
/// - [`PodCastError::OutputSliceWouldHaveSlop`] when the input's length in
///   bytes is not a multiple of the size of `B`;
/// - [`PodCastError::Misaligned`] when the input is not aligned for `B`.
///
/// ```
/// use trelmo::PodCastError;
///
/// let bytes = [0u8; 12];
/// assert_eq!(trelmo::try_cast_slice::<u8, [u8; 3]>(&bytes).map(<[_]>::len), Ok(4));
/// assert_eq!(
///     trelmo::try_cast_slice::<u8, [u8; 5]>(&bytes),
///     Err(PodCastError::OutputSliceWouldHaveSlop),
/// );
/// ```
#[inline]
pub fn try_cast_slice<A: NoUninit, B: AnyBitPattern>(a: &[A]) -> Result<&[B], PodCastError> {
    let len = slice_len::<A, B>(a.len())?;
    let ptr = output_ptr::<B>(a.as_ptr().cast_mut().cast::<u8>(), len)?;
    // SAFETY: `ptr` is aligned for `B` (or dangling when the output covers no
    // bytes) and `len` values of `B` cover exactly the initialised bytes of
    // `a`, which make valid `B`s; the result borrows `a`.
    Ok(unsafe { core::slice::from_raw_parts(ptr, len) })
}

/// Views a mutable slice as a mutable slice of another type that covers the
/// same bytes.
///
/// # Panics
///
/// When [`try_cast_slice_mut`] would fail.
///
/// ```
/// let mut pixels = [[0u8; 4]; 2];
/// let words: &mut [u32] = trelmo::cast_slice_mut(&mut pixels);
/// words[1] = u32::MAX;
/// assert_eq!(pixels, [[0; 4], [255; 4]]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice_mut<A: NoUninit + AnyBitPattern, B: NoUninit + AnyBitPattern>(
    a: &mut [A],
) -> &mut [B] {
    let input = Input::at(a.as_ptr(), size_of_val(a));
    match try_cast_slice_mut(a) {
        Ok(b) => b,
        Err(err) => cast_failed::<A, B>("cast_slice_mut", input, &err),
    }
}

/// Views a mutable slice as a mutable slice of another type that covers the
/// same bytes, or says why it cannot.
///
/// # Errors
///
/// As [`try_cast_slice`].
#[inline]
pub fn try_cast_slice_mut<A: NoUninit + AnyBitPattern, B: NoUninit + AnyBitPattern>(
    a: &mut [A],
) -> Result<&mut [B], PodCastError> {
    let len = slice_len::<A, B>(a.len())?;
    let ptr = output_ptr::<B>(a.as_mut_ptr().cast::<u8>(), len)?;
    // SAFETY: as in `try_cast_slice`; in addition whatever `B`s are written
    // through the result have initialised bytes, which make valid `A`s.
    Ok(unsafe { core::slice::from_raw_parts_mut(ptr, len) })
}

/// The length of the slice of `B` that covers the bytes of `len` values of
/// `A`.
pub(crate) fn slice_len<A, B>(len: usize) -> Result<usize, PodCastError> {
    let (size_a, size_b) = (size_of::<A>(), size_of::<B>());
    if size_a == size_b {
        return Ok(len);
    }
    // Zero-sized elements cover no bytes: their count cannot be converted.
    if size_a == 0 || size_b == 0 {
        return Err(PodCastError::SizeMismatch);
    }
    // No overflow: the bytes of a live slice fit in `isize::MAX`.
    let bytes = len * size_a;
    if !bytes.is_multiple_of(size_b) {
        return Err(PodCastError::OutputSliceWouldHaveSlop);
    }
    Ok(bytes / size_b)
}

/// The pointer to `len` values of `B` that start at `ptr`: `ptr` itself
/// when it is aligned for `B`, a dangling pointer when the values cover no
/// bytes (nothing is read through it, and a slice's pointer must be aligned
/// even then), and an error otherwise.
pub(crate) fn output_ptr<B>(ptr: *mut u8, len: usize) -> Result<*mut B, PodCastError> {
    if len == 0 || size_of::<B>() == 0 {
        return Ok(NonNull::<B>::dangling().as_ptr());
    }
    let ptr = ptr.cast::<B>();
    if ptr.is_aligned() {
        Ok(ptr)
    } else {
        Err(PodCastError::Misaligned)
    }
}
