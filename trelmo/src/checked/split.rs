// The checked reads at the start or the end of a byte buffer: the root's
// prefix and suffix reads for `CheckedBitPattern` types, which test the bytes
// they read and hand back the rest of the buffer with the values.

use core::mem::size_of;

use super::{
    check_bits_layout, into_valid_slice, try_from_bytes, try_from_bytes_mut,
    try_pod_read_unaligned, CheckedCastError,
};
use crate::failure::{read_or_panic, Input};
use crate::split::{counted_len, split_prefix, split_prefix_mut, split_suffix, split_suffix_mut};
use crate::{CheckedBitPattern, NoUninit};

/// Views the first bytes of a buffer as a value, after checking that they
/// are a valid one, and gives the bytes after it.
///
/// # Panics
///
/// When [`try_from_bytes_prefix`] would fail.
///
/// ```
/// use trelmo::checked;
///
/// let (flag, rest) = checked::from_bytes_prefix::<bool>(&[1, 7, 7]);
/// assert_eq!((*flag, rest), (true, &[7, 7][..]));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn from_bytes_prefix<T: CheckedBitPattern>(bytes: &[u8]) -> (&T, &[u8]) {
    let input = Input::at(bytes.as_ptr(), bytes.len());
    read_or_panic::<T, _, _>(
        try_from_bytes_prefix(bytes),
        "checked::from_bytes_prefix",
        input,
    )
}

/// Views the first bytes of a buffer as a value, after checking that they
/// are a valid one, and gives the bytes after it, or says why it cannot.
///
/// As [`crate::try_from_bytes_prefix`], for a
/// [`CheckedBitPattern`](trait@crate::CheckedBitPattern) value; only the
/// value's bytes are tested.
///
/// # Errors
///
/// As [`crate::try_from_bytes_prefix`], wrapped in
/// [`CheckedCastError::PodCastError`], then
/// [`CheckedCastError::InvalidBitPattern`] when the value's bytes are not a
/// valid `T`.
///
/// ```
/// use trelmo::checked::{self, CheckedCastError};
///
/// assert_eq!(checked::try_from_bytes_prefix::<bool>(&[0, 9]), Ok((&false, &[9][..])));
/// assert_eq!(
///     checked::try_from_bytes_prefix::<bool>(&[9, 0]),
///     Err(CheckedCastError::InvalidBitPattern),
/// );
/// ```
#[inline]
pub fn try_from_bytes_prefix<T: CheckedBitPattern>(
    bytes: &[u8],
) -> Result<(&T, &[u8]), CheckedCastError> {
    check_bits_layout::<T>()?;
    let (value, rest) = split_prefix(bytes, size_of::<T>())?;
    Ok((try_from_bytes(value)?, rest))
}

/// Views the last bytes of a buffer as a value, after checking that they
/// are a valid one, and gives the bytes before it.
///
/// # Panics
///
/// When [`try_from_bytes_suffix`] would fail.
///
/// ```
/// use trelmo::checked;
///
/// let (rest, flag) = checked::from_bytes_suffix::<bool>(&[7, 7, 0]);
/// assert_eq!((rest, *flag), (&[7, 7][..], false));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn from_bytes_suffix<T: CheckedBitPattern>(bytes: &[u8]) -> (&[u8], &T) {
    let input = Input::suffix(bytes, Some(size_of::<T>()));
    read_or_panic::<T, _, _>(
        try_from_bytes_suffix(bytes),
        "checked::from_bytes_suffix",
        input,
    )
}

/// Views the last bytes of a buffer as a value, after checking that they
/// are a valid one, and gives the bytes before it, or says why it cannot.
///
/// # Errors
///
/// As [`crate::try_from_bytes_suffix`], wrapped in
/// [`CheckedCastError::PodCastError`], then
/// [`CheckedCastError::InvalidBitPattern`] when the value's bytes are not a
/// valid `T`.
#[inline]
pub fn try_from_bytes_suffix<T: CheckedBitPattern>(
    bytes: &[u8],
) -> Result<(&[u8], &T), CheckedCastError> {
    check_bits_layout::<T>()?;
    let (rest, value) = split_suffix(bytes, size_of::<T>())?;
    Ok((rest, try_from_bytes(value)?))
}

/// Views the first bytes of a buffer as a value, mutably, after checking
/// that they are a valid one, and gives the bytes after it, or says why it
/// cannot.
///
/// `T` must be `NoUninit` too, as for [`try_from_bytes_mut`].
///
/// # Errors
///
/// As [`try_from_bytes_prefix`].
///
/// ```
/// use trelmo::checked;
///
/// let mut bytes = [0u8, 5];
/// let (flag, rest) = checked::try_from_bytes_prefix_mut::<bool>(&mut bytes).unwrap();
/// *flag = true;
/// rest[0] = 6;
/// assert_eq!(bytes, [1, 6]);
/// ```
#[inline]
pub fn try_from_bytes_prefix_mut<T: CheckedBitPattern + NoUninit>(
    bytes: &mut [u8],
) -> Result<(&mut T, &mut [u8]), CheckedCastError> {
    check_bits_layout::<T>()?;
    let (value, rest) = split_prefix_mut(bytes, size_of::<T>())?;
    Ok((try_from_bytes_mut(value)?, rest))
}

/// Views the last bytes of a buffer as a value, mutably, after checking
/// that they are a valid one, and gives the bytes before it, or says why it
/// cannot.
///
/// `T` must be `NoUninit` too, as for [`try_from_bytes_mut`].
///
/// # Errors
///
/// As [`try_from_bytes_suffix`].
#[inline]
pub fn try_from_bytes_suffix_mut<T: CheckedBitPattern + NoUninit>(
    bytes: &mut [u8],
) -> Result<(&mut [u8], &mut T), CheckedCastError> {
    check_bits_layout::<T>()?;
    let (rest, value) = split_suffix_mut(bytes, size_of::<T>())?;
    Ok((rest, try_from_bytes_mut(value)?))
}

/// Reads a value from the first bytes of a buffer at any alignment, by
/// copying them, after checking that they are a valid one, and gives the
/// bytes after it.
///
/// # Panics
///
/// When [`try_pod_read_unaligned_prefix`] would fail.
///
/// ```
/// use trelmo::checked;
///
/// let mut record = [b'#'; 6];
/// record[1..5].copy_from_slice(&0xE9u32.to_ne_bytes());
/// let (letter, rest) = checked::pod_read_unaligned_prefix::<char>(&record[1..]);
/// assert_eq!((letter, rest), ('é', &b"#"[..]));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn pod_read_unaligned_prefix<T: CheckedBitPattern>(bytes: &[u8]) -> (T, &[u8]) {
    let input = Input::at(bytes.as_ptr(), bytes.len());
    read_or_panic::<T, _, _>(
        try_pod_read_unaligned_prefix(bytes),
        "checked::pod_read_unaligned_prefix",
        input,
    )
}

/// Reads a value from the first bytes of a buffer at any alignment, by
/// copying them, after checking that they are a valid one, and gives the
/// bytes after it, or says why it cannot.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`](crate::PodCastError::SizeMismatch) when
/// `bytes` is shorter than `size_of::<T>()`, then
/// [`CheckedCastError::InvalidBitPattern`].
#[inline]
pub fn try_pod_read_unaligned_prefix<T: CheckedBitPattern>(
    bytes: &[u8],
) -> Result<(T, &[u8]), CheckedCastError> {
    check_bits_layout::<T>()?;
    let (value, rest) = split_prefix(bytes, size_of::<T>())?;
    Ok((try_pod_read_unaligned(value)?, rest))
}

/// Reads a value from the last bytes of a buffer at any alignment, by
/// copying them, after checking that they are a valid one, and gives the
/// bytes before it.
///
/// # Panics
///
/// When [`try_pod_read_unaligned_suffix`] would fail.
///
/// ```
/// use trelmo::checked;
///
/// let (rest, last) = checked::pod_read_unaligned_suffix::<bool>(&[7, 1]);
/// assert_eq!((rest, last), (&[7][..], true));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn pod_read_unaligned_suffix<T: CheckedBitPattern>(bytes: &[u8]) -> (&[u8], T) {
    let input = Input::at(bytes.as_ptr(), bytes.len());
    read_or_panic::<T, _, _>(
        try_pod_read_unaligned_suffix(bytes),
        "checked::pod_read_unaligned_suffix",
        input,
    )
}

/// Reads a value from the last bytes of a buffer at any alignment, by
/// copying them, after checking that they are a valid one, and gives the
/// bytes before it, or says why it cannot.
///
/// # Errors
///
/// As [`try_pod_read_unaligned_prefix`].
#[inline]
pub fn try_pod_read_unaligned_suffix<T: CheckedBitPattern>(
    bytes: &[u8],
) -> Result<(&[u8], T), CheckedCastError> {
    check_bits_layout::<T>()?;
    let (rest, value) = split_suffix(bytes, size_of::<T>())?;
    Ok((rest, try_pod_read_unaligned(value)?))
}

/// Views the first bytes of a buffer as `count` values, after checking that
/// every one is valid, and gives the bytes after them.
///
/// # Panics
///
/// When [`try_cast_slice_prefix`] would fail.
///
/// ```
/// use trelmo::checked;
///
/// let (flags, rest) = checked::cast_slice_prefix::<bool>(&[1, 0, 9], 2);
/// assert_eq!((flags, rest), (&[true, false][..], &[9][..]));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice_prefix<T: CheckedBitPattern>(bytes: &[u8], count: usize) -> (&[T], &[u8]) {
    let input = Input::at(bytes.as_ptr(), bytes.len()).with_count(count);
    read_or_panic::<T, _, _>(
        try_cast_slice_prefix(bytes, count),
        "checked::cast_slice_prefix",
        input,
    )
}

/// Views the first bytes of a buffer as `count` values, after checking that
/// every one is valid, and gives the bytes after them, or says why it
/// cannot.
///
/// As [`crate::try_cast_slice_prefix`], for
/// [`CheckedBitPattern`](trait@crate::CheckedBitPattern) values; only the
/// values' bytes are tested.
///
/// # Errors
///
/// As [`crate::try_cast_slice_prefix`], wrapped in
/// [`CheckedCastError::PodCastError`], then
/// [`CheckedCastError::InvalidBitPattern`] when any of the values is not a
/// valid `T`.
///
/// ```
/// use trelmo::checked::{self, CheckedCastError};
///
/// // A count, then that many flags, then other bytes.
/// let bytes = [2u8, 1, 1, 0xEE];
/// let (&count, rest) = trelmo::try_from_bytes_prefix::<u8>(&bytes)?;
/// let (flags, rest) = checked::try_cast_slice_prefix::<bool>(rest, count.into())?;
/// assert_eq!((flags, rest), (&[true, true][..], &[0xEE][..]));
///
/// assert_eq!(
///     checked::try_cast_slice_prefix::<bool>(&bytes[1..], 3),
///     Err(CheckedCastError::InvalidBitPattern),
/// );
/// # Ok::<(), CheckedCastError>(())
/// ```
#[inline]
pub fn try_cast_slice_prefix<T: CheckedBitPattern>(
    bytes: &[u8],
    count: usize,
) -> Result<(&[T], &[u8]), CheckedCastError> {
    check_bits_layout::<T>()?;
    let (bits, rest) = crate::try_cast_slice_prefix::<T::Bits>(bytes, count)?;
    Ok((into_valid_slice(bits)?, rest))
}

/// Views the last bytes of a buffer as `count` values, after checking that
/// every one is valid, and gives the bytes before them.
///
/// # Panics
///
/// When [`try_cast_slice_suffix`] would fail.
///
/// ```
/// use trelmo::checked;
///
/// let (rest, flags) = checked::cast_slice_suffix::<bool>(&[9, 0, 1], 2);
/// assert_eq!((rest, flags), (&[9][..], &[false, true][..]));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice_suffix<T: CheckedBitPattern>(bytes: &[u8], count: usize) -> (&[u8], &[T]) {
    let tail = counted_len::<T>(count).ok();
    let input = Input::suffix(bytes, tail).with_count(count);
    read_or_panic::<T, _, _>(
        try_cast_slice_suffix(bytes, count),
        "checked::cast_slice_suffix",
        input,
    )
}

/// Views the last bytes of a buffer as `count` values, after checking that
/// every one is valid, and gives the bytes before them, or says why it
/// cannot.
///
/// # Errors
///
/// As [`crate::try_cast_slice_suffix`], wrapped in
/// [`CheckedCastError::PodCastError`], then
/// [`CheckedCastError::InvalidBitPattern`] when any of the values is not a
/// valid `T`.
#[inline]
pub fn try_cast_slice_suffix<T: CheckedBitPattern>(
    bytes: &[u8],
    count: usize,
) -> Result<(&[u8], &[T]), CheckedCastError> {
    check_bits_layout::<T>()?;
    let (rest, bits) = crate::try_cast_slice_suffix::<T::Bits>(bytes, count)?;
    Ok((rest, into_valid_slice(bits)?))
}
