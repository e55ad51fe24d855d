// The errors of the casts: why a cast between two types or from bytes was
// refused.

use core::fmt;

/// Why a cast was refused.
///
/// The `try_` functions return it; the other functions panic with its
/// message.
///
/// ```
/// use trelmo::PodCastError;
///
/// let bytes = [0u8; 6];
/// assert_eq!(
///     trelmo::try_cast_slice::<u8, u32>(&bytes[..6]),
///     Err(PodCastError::OutputSliceWouldHaveSlop),
/// );
/// assert_eq!(trelmo::try_cast::<u16, u32>(7), Err(PodCastError::SizeMismatch));
/// ```
///
/// More reasons may be added in a minor release: a `match` outside this crate
/// needs a `_` arm.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum PodCastError {
    /// The input is not aligned as the output type requires: the output
    /// type's alignment is larger than the input's, and the input's address
    /// is not a multiple of it.
    Misaligned,
    /// The input's size is not the output's size: the two types differ in
    /// size, or a byte slice does not hold exactly one value, or one of two
    /// slice element types is zero-sized and the other is not; for a read at
    /// the start or the end of a buffer, the buffer is shorter than the value
    /// or the count of values read (a count whose size in bytes overflows
    /// `usize` included).
    SizeMismatch,
    /// The input slice's length in bytes (or a vector's capacity in bytes)
    /// is not a multiple of the output element's size, so the output slice
    /// would leave bytes over.
    OutputSliceWouldHaveSlop,
    /// Two types that must have the same alignment do not, whatever the
    /// input's address: the input and output of an owning cast (module
    /// `allocation`, feature `alloc`), whose memory must be freed with the
    /// alignment it was allocated with, or a `CheckedBitPattern` type and
    /// its `Bits`, which the checked casts refuse whatever the input.
    AlignmentMismatch,
}

impl fmt::Display for PodCastError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(match self {
            Self::Misaligned => "the input is not aligned for the output type",
            Self::SizeMismatch => "the input and output sizes differ",
            Self::OutputSliceWouldHaveSlop => {
                "the input's length in bytes is not a multiple of the output element size"
            }
            Self::AlignmentMismatch => {
                "the types differ in alignment (an owning cast's input and output, \
                 or a type and its `CheckedBitPattern::Bits`)"
            }
        })
    }
}

impl core::error::Error for PodCastError {}

/// Why a checked cast was refused: the cast itself failed, or the bytes are
/// not a valid value of the output type.
///
/// ```
/// use trelmo::checked::{self, CheckedCastError};
/// use trelmo::PodCastError;
///
/// assert_eq!(checked::try_cast::<u8, bool>(2), Err(CheckedCastError::InvalidBitPattern));
/// assert_eq!(
///     checked::try_from_bytes::<char>(&[0, 0]),
///     Err(CheckedCastError::PodCastError(PodCastError::SizeMismatch)),
/// );
/// ```
///
/// More reasons may be added in a minor release: a `match` outside this crate
/// needs a `_` arm.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum CheckedCastError {
    /// The cast was refused before the bits were looked at.
    PodCastError(PodCastError),
    /// The bytes are not a valid value of the output type: its
    /// `is_valid_bit_pattern` said no.
    InvalidBitPattern,
}

impl From<PodCastError> for CheckedCastError {
    #[inline]
    fn from(err: PodCastError) -> Self {
        Self::PodCastError(err)
    }
}

impl fmt::Display for CheckedCastError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            Self::PodCastError(err) => fmt::Display::fmt(err, f),
            Self::InvalidBitPattern => {
                f.write_str("the bytes are not a valid value of the output type")
            }
        }
    }
}

// The inner error's text is already part of this error's `Display`, so it is
// not also given as a `source`.
impl core::error::Error for CheckedCastError {}
