// The `Pod` trait: plain old data, readable as bytes and makeable from any
// bytes; and the blanket impls that make it `AnyBitPattern` and `NoUninit`.

use crate::{AnyBitPattern, NoUninit, Zeroable};

/// Plain old data: a type that can be viewed as bytes and made from any
/// bytes.
///
/// A `Pod` type has no padding, no invalid bit patterns, no pointers and no
/// interior mutability. Every `Pod` type is also [`AnyBitPattern`] (any
/// bytes make a valid value) and [`NoUninit`] (every byte of a value is
/// initialised), through blanket impls, so it works with every function of
/// this crate: [`bytes_of`](crate::bytes_of), [`cast`](crate::cast),
/// [`from_bytes`](crate::from_bytes), [`cast_slice`](crate::cast_slice) and
/// their mutable and fallible forms.
///
/// The integers, the floats, `()`, `PhantomData`, `PhantomPinned`, arrays
/// of `Pod` types, `Option<NonZero*>` (through
/// [`PodInOption`](trait@crate::PodInOption)), the x86 SIMD vectors
/// (`__m128`, `__m256i`, ...) and the transparent wrappers `Wrapping`,
/// `Saturating`, `Reverse` and `ManuallyDrop` of `Pod` types are `Pod`.
///
/// [`AnyBitPattern`]: trait@crate::AnyBitPattern
/// [`NoUninit`]: trait@crate::NoUninit
///
/// # Example
///
/// ```
/// let samples: [i16; 4] = [1, -1, 256, 0];
/// let bytes: &[u8] = trelmo::cast_slice(&samples);
/// assert_eq!(bytes.len(), 8);
///
/// // Floats are Pod: their bits can be read as an integer.
/// let bits: u32 = trelmo::cast(1.0f32);
/// assert_eq!(bits, 0x3f80_0000);
/// ```
///
/// # Safety
///
/// Implement `Pod` only for a type that meets the contracts of both
/// [`AnyBitPattern`] and [`NoUninit`]:
///
/// - every bit pattern of `size_of::<Self>()` initialised bytes is a valid
///   value of the type, and one that safe code may hold;
/// - a value has no uninitialised bytes: no padding between or after its
///   fields, no union that may leave bytes unwritten;
/// - the type holds no pointers or references (their bytes carry more than
///   an address) and no interior mutability (`Copy` already rules out
///   `UnsafeCell`);
/// - a `#[repr(Rust)]` struct is not `Pod` even if these hold today: its
///   layout may change, so use `#[repr(C)]` or `#[repr(transparent)]`.
///
/// # Derive
///
/// `#[derive(Pod)]` (feature `derive`) implements the trait for a struct
/// with `#[repr(C)]` or `#[repr(transparent)]`. The derive checks that
/// every field's type is `Pod`, and, unless the struct is
/// `#[repr(transparent)]` or packed to 1 (`#[repr(C, packed)]`), that its
/// size is the sum of its fields' sizes, so that it has no padding; both
/// checks are compile-time assertions next to the impl. A struct that
/// needs the padding check cannot have generic parameters, since the sizes
/// of generic fields are unknown to the derive. `Pod` needs `Copy` and
/// `Zeroable`, which you derive alongside.
///
#[cfg_attr(feature = "derive", doc = "```")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// use trelmo::{Pod, Zeroable};
///
/// #[derive(Clone, Copy, Pod, Zeroable)]
/// #[repr(C)]
/// struct Vertex {
///     position: [f32; 3],
///     color: [u8; 4],
/// }
///
/// #[derive(Clone, Copy, Pod, Zeroable)]
/// #[repr(transparent)]
/// struct Meters<T>(T);
///
/// let v = Vertex { position: [0.0, 1.0, 2.0], color: [255, 0, 0, 255] };
/// assert_eq!(trelmo::bytes_of(&v).len(), 16);
/// let m: Meters<f64> = trelmo::cast(2.5f64);
/// assert_eq!(m.0, 2.5);
/// ```
///
/// The derive refuses, with these messages:
///
/// "Pod requires the type to be #[repr(C)] or #[repr(transparent)]": any
/// other representation, including none.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
/// struct Point { x: u32, y: u32 }
/// ```
///
/// "Pod cannot be derived for non-transparent/non-packed types containing
/// generic parameters because the padding requirements can't be verified
/// for generic structs": a `#[repr(C)]` struct with a lifetime, type or
/// const parameter.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
/// #[repr(C)]
/// struct Pair<T> { a: T, b: T }
/// ```
///
/// "Deriving Pod is not supported for enums":
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::Pod)]
/// #[repr(C)]
/// enum Level { Off, On }
/// ```
///
/// "Deriving Pod is not supported for unions":
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
/// #[repr(C)]
/// union Word { int: u32, float: f32 }
/// ```
///
/// "derive(Pod) was applied to a type with padding": the compile-time
/// size assertion fails when the compiler lays the struct out with padding.
/// For a `#[repr(C)]` struct, whose fields lie in the order written, one
/// more error names each gap, at the field after it: "derive(Pod) was
/// applied to a type with {} of padding between the fields `{}` and `{}`",
/// or, for padding at the end, "derive(Pod) was applied to a type with {}
/// of padding after the last field `{}`", with the gap's size ("1 byte",
/// "3 bytes") and the fields' names (a tuple struct's by their index). Here
/// the second error says "3 bytes of padding between the fields `tag` and
/// `value`". A struct packed without `C` (which `NoUninit` accepts) may have
/// its fields reordered, so it gets the first error only.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
/// #[repr(C)]
/// struct Padded { tag: u8, value: u32 }
/// ```
///
/// A field whose type is not `Pod` is rejected by the compiler, through the
/// derive's assertion items:
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
/// #[repr(C)]
/// struct Flags { on: bool, mask: [u8; 3] }
/// ```
///
/// The derive also reports malformed `#[repr(...)]` and `#[trelmo(...)]`
/// attributes with the messages listed in the
/// [crate documentation](crate#derive-attributes).
#[diagnostic::on_unimplemented(
    message = "the trait bound `{Self}: Pod` is not satisfied",
    label = "the trait `Pod` is not implemented for `{Self}`",
    note = "derive it with `#[derive(Pod)]` on a `#[repr(C)]` or `#[repr(transparent)]` struct without padding whose fields are all `Pod`; trelmo implements it for the integers, the floats, `()` and arrays of `Pod` types"
)]
pub unsafe trait Pod: Zeroable + Copy + 'static {}

// SAFETY: `Pod`'s contract includes `AnyBitPattern`'s: every bit pattern is a
// valid value, and the supertraits are the same.
#[diagnostic::do_not_recommend]
unsafe impl<T: Pod> AnyBitPattern for T {}

// SAFETY: `Pod`'s contract includes `NoUninit`'s: no uninitialised bytes, no
// pointers, no interior mutability.
#[diagnostic::do_not_recommend]
unsafe impl<T: Pod> NoUninit for T {}
