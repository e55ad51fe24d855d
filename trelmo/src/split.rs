// The reads at the start or the end of a byte buffer: a value, or a counted
// slice of values, viewed or copied from there and handed back with the rest
// of the buffer, as a parser reads a header and then what follows it.
//
// Each read splits the buffer first and then reads its part with the
// whole-buffer read, so the two check the same things in the same order: the
// size, then the alignment. Every part is returned in the order of the bytes:
// a prefix read gives the value and then the rest, a suffix read the rest and
// then the value.

use core::mem::size_of;

use crate::cast::output_ptr;
use crate::failure::{read_or_panic, Input};
use crate::{
    try_from_bytes, try_from_bytes_mut, try_pod_read_unaligned, AnyBitPattern, NoUninit,
    PodCastError,
};

/// `bytes` split after its first `len` bytes, if it has that many.
#[inline]
pub(crate) fn split_prefix(bytes: &[u8], len: usize) -> Result<(&[u8], &[u8]), PodCastError> {
    bytes
        .split_at_checked(len)
        .ok_or(PodCastError::SizeMismatch)
}

/// `bytes` split before its last `len` bytes, if it has that many.
#[inline]
pub(crate) fn split_suffix(bytes: &[u8], len: usize) -> Result<(&[u8], &[u8]), PodCastError> {
    match bytes.len().checked_sub(len) {
        Some(mid) => Ok(bytes.split_at(mid)),
        None => Err(PodCastError::SizeMismatch),
    }
}

/// `bytes` split after its first `len` bytes, mutably, if it has that many.
#[inline]
pub(crate) fn split_prefix_mut(
    bytes: &mut [u8],
    len: usize,
) -> Result<(&mut [u8], &mut [u8]), PodCastError> {
    bytes
        .split_at_mut_checked(len)
        .ok_or(PodCastError::SizeMismatch)
}

/// `bytes` split before its last `len` bytes, mutably, if it has that many.
#[inline]
pub(crate) fn split_suffix_mut(
    bytes: &mut [u8],
    len: usize,
) -> Result<(&mut [u8], &mut [u8]), PodCastError> {
    match bytes.len().checked_sub(len) {
        Some(mid) => Ok(bytes.split_at_mut(mid)),
        None => Err(PodCastError::SizeMismatch),
    }
}

/// The number of bytes that `count` values of `T` take. A count whose bytes
/// overflow `usize` is more than any buffer holds: the buffer is too short.
pub(crate) fn counted_len<T>(count: usize) -> Result<usize, PodCastError> {
    count
        .checked_mul(size_of::<T>())
        .ok_or(PodCastError::SizeMismatch)
}

/// Bytes that are exactly `count` values of `T` long, viewed as those values.
fn counted_slice<T: AnyBitPattern>(bytes: &[u8], count: usize) -> Result<&[T], PodCastError> {
    let ptr = output_ptr::<T>(bytes.as_ptr().cast_mut(), count)?;
    // SAFETY: `ptr` is aligned for `T` (or dangling when the values cover no
    // bytes) and `count` values of `T` cover exactly the initialised bytes of
    // `bytes`, which make valid `T`s; the result borrows `bytes`. Those bytes
    // are a live slice, so their size fits in `isize::MAX`.
    Ok(unsafe { core::slice::from_raw_parts(ptr, count) })
}

/// Bytes that are exactly `count` values of `T` long, viewed mutably as those
/// values.
fn counted_slice_mut<T: NoUninit + AnyBitPattern>(
    bytes: &mut [u8],
    count: usize,
) -> Result<&mut [T], PodCastError> {
    let ptr = output_ptr::<T>(bytes.as_mut_ptr(), count)?;
    // SAFETY: as in `counted_slice`; in addition whatever `T`s are written
    // through the result leave initialised bytes (`T: NoUninit`).
    Ok(unsafe { core::slice::from_raw_parts_mut(ptr, count) })
}

/// Views the first bytes of a buffer as a value, and gives the bytes after
/// it.
///
/// # Panics
///
/// When [`try_from_bytes_prefix`] would fail.
///
/// ```
/// let words = [7u32, 9, 11];
/// let bytes: &[u8] = trelmo::cast_slice(&words);
/// let (first, rest) = trelmo::from_bytes_prefix::<u32>(bytes);
/// assert_eq!((*first, rest.len()), (7, 8));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn from_bytes_prefix<T: AnyBitPattern>(bytes: &[u8]) -> (&T, &[u8]) {
    let input = Input::at(bytes.as_ptr(), bytes.len());
    read_or_panic::<T, _, _>(try_from_bytes_prefix(bytes), "from_bytes_prefix", input)
}

/// Views the first bytes of a buffer as a value, and gives the bytes after
/// it, or says why it cannot.
///
/// The value is `bytes[..size_of::<T>()]`, viewed in place as by
/// [`try_from_bytes`]; the rest is every byte after it, empty when `bytes`
/// holds the value alone. A zero-sized `T` takes no bytes and needs no
/// alignment: the rest is all of `bytes`.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when `bytes` is shorter than
/// `size_of::<T>()`, then [`PodCastError::Misaligned`] when it is not
/// aligned for `T`.
///
/// ```
/// use trelmo::PodCastError;
///
/// // A record: a kind and a length, then the payload.
/// let record = [1u16, 3, 0xAAAA, 0xBBBB, 0xCCCC];
/// let bytes: &[u8] = trelmo::cast_slice(&record);
/// let (head, payload) = trelmo::try_from_bytes_prefix::<[u16; 2]>(bytes)?;
/// assert_eq!(*head, [1, 3]);
/// assert_eq!(payload.len(), 6);
///
/// assert_eq!(
///     trelmo::try_from_bytes_prefix::<[u16; 2]>(&bytes[..3]),
///     Err(PodCastError::SizeMismatch),
/// );
/// assert_eq!(
///     trelmo::try_from_bytes_prefix::<[u16; 2]>(&bytes[1..]),
///     Err(PodCastError::Misaligned),
/// );
/// # Ok::<(), PodCastError>(())
/// ```
#[inline]
pub fn try_from_bytes_prefix<T: AnyBitPattern>(bytes: &[u8]) -> Result<(&T, &[u8]), PodCastError> {
    let (value, rest) = split_prefix(bytes, size_of::<T>())?;
    Ok((try_from_bytes(value)?, rest))
}

/// Views the last bytes of a buffer as a value, and gives the bytes before
/// it.
///
/// # Panics
///
/// When [`try_from_bytes_suffix`] would fail.
///
/// ```
/// let words = [7u32, 9, 11];
/// let bytes: &[u8] = trelmo::cast_slice(&words);
/// let (rest, last) = trelmo::from_bytes_suffix::<u32>(bytes);
/// assert_eq!((rest.len(), *last), (8, 11));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn from_bytes_suffix<T: AnyBitPattern>(bytes: &[u8]) -> (&[u8], &T) {
    let input = Input::suffix(bytes, Some(size_of::<T>()));
    read_or_panic::<T, _, _>(try_from_bytes_suffix(bytes), "from_bytes_suffix", input)
}

/// Views the last bytes of a buffer as a value, and gives the bytes before
/// it, or says why it cannot.
///
/// The value is the last `size_of::<T>()` bytes, viewed in place as by
/// [`try_from_bytes`]: it is their address, not the buffer's, that must be
/// aligned for `T`. The rest comes first, as in the buffer. A zero-sized
/// `T` takes no bytes and needs no alignment: the rest is all of `bytes`.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when `bytes` is shorter than
/// `size_of::<T>()`, then [`PodCastError::Misaligned`] when its last
/// `size_of::<T>()` bytes are not aligned for `T`.
///
/// ```
/// use trelmo::PodCastError;
///
/// // A packet that ends with its checksum.
/// let packet = [0x1111u16, 0x2222, 0x3333, 0x6666];
/// let bytes: &[u8] = trelmo::cast_slice(&packet);
/// let (body, checksum) = trelmo::try_from_bytes_suffix::<u16>(bytes)?;
/// assert_eq!((body.len(), *checksum), (6, 0x6666));
///
/// assert_eq!(trelmo::try_from_bytes_suffix::<u16>(&bytes[..7]), Err(PodCastError::Misaligned));
/// assert_eq!(trelmo::try_from_bytes_suffix::<u16>(&bytes[..1]), Err(PodCastError::SizeMismatch));
/// # Ok::<(), PodCastError>(())
/// ```
#[inline]
pub fn try_from_bytes_suffix<T: AnyBitPattern>(bytes: &[u8]) -> Result<(&[u8], &T), PodCastError> {
    let (rest, value) = split_suffix(bytes, size_of::<T>())?;
    Ok((rest, try_from_bytes(value)?))
}

/// Views the first bytes of a buffer as a value, mutably, and gives the
/// bytes after it.
///
/// # Panics
///
/// When [`try_from_bytes_prefix_mut`] would fail.
///
/// ```
/// let mut words = [0u32; 3];
/// let bytes: &mut [u8] = trelmo::cast_slice_mut(&mut words);
/// let (length, rest) = trelmo::from_bytes_prefix_mut::<u32>(bytes);
/// *length = rest.len() as u32;
/// rest.fill(0xff);
/// assert_eq!(words, [8, u32::MAX, u32::MAX]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn from_bytes_prefix_mut<T: NoUninit + AnyBitPattern>(bytes: &mut [u8]) -> (&mut T, &mut [u8]) {
    let input = Input::at(bytes.as_ptr(), bytes.len());
    read_or_panic::<T, _, _>(
        try_from_bytes_prefix_mut(bytes),
        "from_bytes_prefix_mut",
        input,
    )
}

/// Views the first bytes of a buffer as a value, mutably, and gives the
/// bytes after it, or says why it cannot.
///
/// As [`try_from_bytes_prefix`]; the value and the rest can both be
/// written, since they do not overlap.
///
/// # Errors
///
/// As [`try_from_bytes_prefix`].
#[inline]
pub fn try_from_bytes_prefix_mut<T: NoUninit + AnyBitPattern>(
    bytes: &mut [u8],
) -> Result<(&mut T, &mut [u8]), PodCastError> {
    let (value, rest) = split_prefix_mut(bytes, size_of::<T>())?;
    Ok((try_from_bytes_mut(value)?, rest))
}

/// Views the last bytes of a buffer as a value, mutably, and gives the
/// bytes before it.
///
/// # Panics
///
/// When [`try_from_bytes_suffix_mut`] would fail.
///
/// ```
/// let mut words = [1u32, 2, 0];
/// let bytes: &mut [u8] = trelmo::cast_slice_mut(&mut words);
/// let (body, sum) = trelmo::from_bytes_suffix_mut::<u32>(bytes);
/// *sum = trelmo::cast_slice::<u8, u32>(body).iter().sum();
/// assert_eq!(words, [1, 2, 3]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn from_bytes_suffix_mut<T: NoUninit + AnyBitPattern>(bytes: &mut [u8]) -> (&mut [u8], &mut T) {
    let input = Input::suffix(bytes, Some(size_of::<T>()));
    read_or_panic::<T, _, _>(
        try_from_bytes_suffix_mut(bytes),
        "from_bytes_suffix_mut",
        input,
    )
}

/// Views the last bytes of a buffer as a value, mutably, and gives the
/// bytes before it, or says why it cannot.
///
/// As [`try_from_bytes_suffix`]; the rest and the value can both be
/// written, since they do not overlap.
///
/// # Errors
///
/// As [`try_from_bytes_suffix`].
#[inline]
pub fn try_from_bytes_suffix_mut<T: NoUninit + AnyBitPattern>(
    bytes: &mut [u8],
) -> Result<(&mut [u8], &mut T), PodCastError> {
    let (rest, value) = split_suffix_mut(bytes, size_of::<T>())?;
    Ok((rest, try_from_bytes_mut(value)?))
}

/// Reads a value from the first bytes of a buffer at any alignment, by
/// copying them, and gives the bytes after it.
///
/// # Panics
///
/// When `bytes` is shorter than `size_of::<T>()`.
///
/// ```
/// // A length and its payload, at an odd offset.
/// let packet = [0xAAu8, 2, 0, 0, 0, b'h', b'i'];
/// let (length, payload) = trelmo::pod_read_unaligned_prefix::<u32>(&packet[1..]);
/// assert_eq!(length, u32::from_ne_bytes([2, 0, 0, 0]));
/// assert_eq!(payload, b"hi");
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn pod_read_unaligned_prefix<T: AnyBitPattern>(bytes: &[u8]) -> (T, &[u8]) {
    let input = Input::at(bytes.as_ptr(), bytes.len());
    read_or_panic::<T, _, _>(
        try_pod_read_unaligned_prefix(bytes),
        "pod_read_unaligned_prefix",
        input,
    )
}

/// Reads a value from the first bytes of a buffer at any alignment, by
/// copying them, and gives the bytes after it, or says why it cannot.
///
/// A zero-sized `T` takes no bytes: the rest is all of `bytes`.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when `bytes` is shorter than
/// `size_of::<T>()`.
#[inline]
pub fn try_pod_read_unaligned_prefix<T: AnyBitPattern>(
    bytes: &[u8],
) -> Result<(T, &[u8]), PodCastError> {
    let (value, rest) = split_prefix(bytes, size_of::<T>())?;
    Ok((try_pod_read_unaligned(value)?, rest))
}

/// Reads a value from the last bytes of a buffer at any alignment, by
/// copying them, and gives the bytes before it.
///
/// # Panics
///
/// When `bytes` is shorter than `size_of::<T>()`.
///
/// ```
/// // A payload of any length, then its checksum.
/// let packet = [b'h', b'i', b'!', 7, 0, 0, 0];
/// let (payload, checksum) = trelmo::pod_read_unaligned_suffix::<u32>(&packet);
/// assert_eq!(payload, b"hi!");
/// assert_eq!(checksum, u32::from_ne_bytes([7, 0, 0, 0]));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn pod_read_unaligned_suffix<T: AnyBitPattern>(bytes: &[u8]) -> (&[u8], T) {
    let input = Input::at(bytes.as_ptr(), bytes.len());
    read_or_panic::<T, _, _>(
        try_pod_read_unaligned_suffix(bytes),
        "pod_read_unaligned_suffix",
        input,
    )
}

/// Reads a value from the last bytes of a buffer at any alignment, by
/// copying them, and gives the bytes before it, or says why it cannot.
///
/// A zero-sized `T` takes no bytes: the rest is all of `bytes`.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when `bytes` is shorter than
/// `size_of::<T>()`.
#[inline]
pub fn try_pod_read_unaligned_suffix<T: AnyBitPattern>(
    bytes: &[u8],
) -> Result<(&[u8], T), PodCastError> {
    let (rest, value) = split_suffix(bytes, size_of::<T>())?;
    Ok((rest, try_pod_read_unaligned(value)?))
}

/// Views the first bytes of a buffer as `count` values, and gives the bytes
/// after them.
///
/// # Panics
///
/// When [`try_cast_slice_prefix`] would fail.
///
/// ```
/// let words = [1u16, 2, 3, 4, 5];
/// let bytes: &[u8] = trelmo::cast_slice(&words);
/// let (pairs, rest) = trelmo::cast_slice_prefix::<[u16; 2]>(bytes, 2);
/// assert_eq!(pairs, [[1, 2], [3, 4]]);
/// assert_eq!(rest.len(), 2);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice_prefix<T: AnyBitPattern>(bytes: &[u8], count: usize) -> (&[T], &[u8]) {
    let input = Input::at(bytes.as_ptr(), bytes.len()).with_count(count);
    read_or_panic::<T, _, _>(
        try_cast_slice_prefix(bytes, count),
        "cast_slice_prefix",
        input,
    )
}

/// Views the first bytes of a buffer as `count` values, and gives the bytes
/// after them, or says why it cannot.
///
/// Binary formats give the number of records that follow a header: this
/// views exactly that many, in place, where [`try_cast_slice`](crate::try_cast_slice)
/// would take every whole value the buffer holds. A count that the buffer
/// cannot hold is an error, however large: its size in bytes is never
/// computed with an overflow. No values (`count` 0), or values of a
/// zero-sized `T`, take no bytes and need no alignment: the rest is all of
/// `bytes`.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when `bytes` is shorter than `count`
/// values of `T` (also when their size overflows `usize`), then
/// [`PodCastError::Misaligned`] when it is not aligned for `T`.
///
/// ```
/// use trelmo::PodCastError;
///
/// // A header of two `u16`s, a kind and a count, then the records.
/// let file = [7u16, 2, 0x0A0A, 0x0B0B, 0xFFFF];
/// let bytes: &[u8] = trelmo::cast_slice(&file);
/// let (header, rest) = trelmo::try_from_bytes_prefix::<[u16; 2]>(bytes)?;
/// let (records, rest) = trelmo::try_cast_slice_prefix::<u16>(rest, usize::from(header[1]))?;
/// assert_eq!(records, [0x0A0A, 0x0B0B]);
/// assert_eq!(rest.len(), 2);
///
/// // A count that the buffer cannot hold, even one of which the bytes
/// // would overflow, is refused.
/// assert_eq!(trelmo::try_cast_slice_prefix::<u16>(bytes, 6), Err(PodCastError::SizeMismatch));
/// assert_eq!(
///     trelmo::try_cast_slice_prefix::<u16>(bytes, usize::MAX),
///     Err(PodCastError::SizeMismatch),
/// );
/// # Ok::<(), PodCastError>(())
/// ```
#[inline]
pub fn try_cast_slice_prefix<T: AnyBitPattern>(
    bytes: &[u8],
    count: usize,
) -> Result<(&[T], &[u8]), PodCastError> {
    let (values, rest) = split_prefix(bytes, counted_len::<T>(count)?)?;
    Ok((counted_slice(values, count)?, rest))
}

/// Views the last bytes of a buffer as `count` values, and gives the bytes
/// before them.
///
/// # Panics
///
/// When [`try_cast_slice_suffix`] would fail.
///
/// ```
/// // A body, then an index of two entries at the end.
/// let file = [0xAAAAu16, 0xBBBB, 0, 2];
/// let bytes: &[u8] = trelmo::cast_slice(&file);
/// let (body, index) = trelmo::cast_slice_suffix::<u16>(bytes, 2);
/// assert_eq!((body.len(), index), (4, &[0, 2][..]));
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice_suffix<T: AnyBitPattern>(bytes: &[u8], count: usize) -> (&[u8], &[T]) {
    let tail = counted_len::<T>(count).ok();
    let input = Input::suffix(bytes, tail).with_count(count);
    read_or_panic::<T, _, _>(
        try_cast_slice_suffix(bytes, count),
        "cast_slice_suffix",
        input,
    )
}

/// Views the last bytes of a buffer as `count` values, and gives the bytes
/// before them, or says why it cannot.
///
/// As [`try_cast_slice_prefix`], with the values at the end: it is their
/// address, not the buffer's, that must be aligned for `T`.
///
/// # Errors
///
/// [`PodCastError::SizeMismatch`] when `bytes` is shorter than `count`
/// values of `T` (also when their size overflows `usize`), then
/// [`PodCastError::Misaligned`] when the values' bytes are not aligned for
/// `T`.
#[inline]
pub fn try_cast_slice_suffix<T: AnyBitPattern>(
    bytes: &[u8],
    count: usize,
) -> Result<(&[u8], &[T]), PodCastError> {
    let (rest, values) = split_suffix(bytes, counted_len::<T>(count)?)?;
    Ok((rest, counted_slice(values, count)?))
}

/// Views the first bytes of a buffer as `count` values, mutably, and gives
/// the bytes after them.
///
/// # Panics
///
/// When [`try_cast_slice_prefix_mut`] would fail.
///
/// ```
/// let mut words = [0u32; 3];
/// let bytes: &mut [u8] = trelmo::cast_slice_mut(&mut words);
/// let (values, rest) = trelmo::cast_slice_prefix_mut::<u32>(bytes, 2);
/// values.fill(5);
/// rest.fill(0xff);
/// assert_eq!(words, [5, 5, u32::MAX]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice_prefix_mut<T: NoUninit + AnyBitPattern>(
    bytes: &mut [u8],
    count: usize,
) -> (&mut [T], &mut [u8]) {
    let input = Input::at(bytes.as_ptr(), bytes.len()).with_count(count);
    read_or_panic::<T, _, _>(
        try_cast_slice_prefix_mut(bytes, count),
        "cast_slice_prefix_mut",
        input,
    )
}

/// Views the first bytes of a buffer as `count` values, mutably, and gives
/// the bytes after them, or says why it cannot.
///
/// As [`try_cast_slice_prefix`]; the values and the rest can both be
/// written, since they do not overlap.
///
/// # Errors
///
/// As [`try_cast_slice_prefix`].
#[inline]
pub fn try_cast_slice_prefix_mut<T: NoUninit + AnyBitPattern>(
    bytes: &mut [u8],
    count: usize,
) -> Result<(&mut [T], &mut [u8]), PodCastError> {
    let (values, rest) = split_prefix_mut(bytes, counted_len::<T>(count)?)?;
    Ok((counted_slice_mut(values, count)?, rest))
}

/// Views the last bytes of a buffer as `count` values, mutably, and gives
/// the bytes before them.
///
/// # Panics
///
/// When [`try_cast_slice_suffix_mut`] would fail.
///
/// ```
/// let mut words = [1u32, 0, 0];
/// let bytes: &mut [u8] = trelmo::cast_slice_mut(&mut words);
/// let (_, values) = trelmo::cast_slice_suffix_mut::<u32>(bytes, 2);
/// values.copy_from_slice(&[2, 3]);
/// assert_eq!(words, [1, 2, 3]);
/// ```
#[inline]
#[must_use]
#[track_caller]
pub fn cast_slice_suffix_mut<T: NoUninit + AnyBitPattern>(
    bytes: &mut [u8],
    count: usize,
) -> (&mut [u8], &mut [T]) {
    let tail = counted_len::<T>(count).ok();
    let input = Input::suffix(bytes, tail).with_count(count);
    read_or_panic::<T, _, _>(
        try_cast_slice_suffix_mut(bytes, count),
        "cast_slice_suffix_mut",
        input,
    )
}

/// Views the last bytes of a buffer as `count` values, mutably, and gives
/// the bytes before them, or says why it cannot.
///
/// As [`try_cast_slice_suffix`]; the rest and the values can both be
/// written, since they do not overlap.
///
/// # Errors
///
/// As [`try_cast_slice_suffix`].
#[inline]
pub fn try_cast_slice_suffix_mut<T: NoUninit + AnyBitPattern>(
    bytes: &mut [u8],
    count: usize,
) -> Result<(&mut [u8], &mut [T]), PodCastError> {
    let (rest, values) = split_suffix_mut(bytes, counted_len::<T>(count)?)?;
    Ok((rest, counted_slice_mut(values, count)?))
}
