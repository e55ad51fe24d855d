// The `AnyBitPattern` trait: types for which any initialised bytes are a
// valid value.

use crate::Zeroable;

/// A type for which every bit pattern is a valid value.
///
/// `AnyBitPattern` is what the functions that make a value from bytes need
/// of the type they make: [`from_bytes`](crate::from_bytes),
/// [`pod_read_unaligned`](crate::pod_read_unaligned), and the target of
/// [`cast`](crate::cast), [`cast_ref`](crate::cast_ref) and
/// [`cast_slice`](crate::cast_slice). Unlike [`Pod`], it allows padding: a
/// value may not be readable as bytes, but any bytes read into it are
/// valid. Every `Pod` type is `AnyBitPattern` through a blanket impl; so are
/// `MaybeUninit<T>` and the unions and padded structs that derive it.
///
/// Every `AnyBitPattern` type is also [`CheckedBitPattern`], with every bit
/// pattern valid.
///
/// [`Pod`]: trait@crate::Pod
/// [`CheckedBitPattern`]: trait@crate::CheckedBitPattern
///
/// # Example
///
/// ```
/// let bytes = [0x01u8, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00];
/// let pair: [u32; 2] = trelmo::pod_read_unaligned(&bytes);
/// assert_eq!(pair, [u32::from_le_bytes([1, 0, 0, 0]), u32::from_le_bytes([2, 0, 0, 0])]);
/// ```
///
/// # Safety
///
/// Implement `AnyBitPattern` only for a type in which every bit pattern of
/// `size_of::<Self>()` initialised bytes (padding bytes, if there are any,
/// excepted) is a valid value, and one that safe code may hold. The type
/// must not hold references or other pointers that safe code would follow,
/// nor interior mutability (`Copy` already rules out `UnsafeCell`). The
/// all-zero pattern is one of these patterns, so the type is `Zeroable`.
///
/// # Derive
///
/// `#[derive(AnyBitPattern)]` (feature `derive`) implements the trait, and
/// `Zeroable` with it, for a struct or a union. For a struct the derive
/// checks, with one compile-time assertion per field, that every field's
/// type is `AnyBitPattern`; for a union nothing is checked, since any bytes
/// are a valid value of a union. No representation is required: a struct's
/// field order does not matter when every field accepts any bytes. Type
/// parameters are bounded by `AnyBitPattern`.
///
#[cfg_attr(feature = "derive", doc = "```")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::AnyBitPattern)]
/// #[repr(C)]
/// struct Sample {
///     channel: u8,
///     // three padding bytes: fine for AnyBitPattern, not for Pod
///     value: f32,
/// }
///
/// let mut raw = [0u32; 2];
/// raw[1] = 1.5f32.to_bits();
/// let s: &Sample = trelmo::from_bytes(trelmo::cast_slice(&raw));
/// assert_eq!((s.channel, s.value), (0, 1.5));
/// ```
///
/// The derive refuses, with this message:
///
/// "Deriving AnyBitPattern is not supported for enums": an enum never
/// accepts every bit pattern of its tag.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::AnyBitPattern)]
/// #[repr(u8)]
/// enum Level { Off, On }
/// ```
///
/// A field whose type is not `AnyBitPattern` is rejected by the compiler,
/// through the derive's assertion items:
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::AnyBitPattern)]
/// struct Entry { valid: bool, value: u32 }
/// ```
///
/// A malformed `#[trelmo(...)]` attribute is reported with the messages
/// listed in the [crate documentation](crate#derive-attributes).
#[diagnostic::on_unimplemented(
    message = "the trait bound `{Self}: AnyBitPattern` is not satisfied",
    label = "the trait `AnyBitPattern` is not implemented for `{Self}`",
    note = "derive it with `#[derive(AnyBitPattern)]`, which implements `Zeroable` too, on a struct whose fields are all `AnyBitPattern`; every `Pod` type is `AnyBitPattern`, the integers, the floats and arrays of them included"
)]
pub unsafe trait AnyBitPattern: Zeroable + Copy + 'static {}
