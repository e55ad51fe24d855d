// The `NoUninit` trait: types whose values can be read as bytes.

/// A type whose values contain no uninitialised bytes, so that they can be
/// read as bytes.
///
/// `NoUninit` is what the functions that read a value's bytes need of that
/// value: [`bytes_of`](crate::bytes_of) and the source of
/// [`cast`](crate::cast), [`cast_ref`](crate::cast_ref) and
/// [`cast_slice`](crate::cast_slice). Unlike [`Pod`], it allows invalid bit
/// patterns: `bool`, `char`, the `NonZero*` integers and fieldless enums can
/// be written out as bytes even though not every byte pattern is one of
/// their values. Every `Pod` type is `NoUninit` through a blanket impl.
///
/// [`Pod`]: trait@crate::Pod
///
/// # Example
///
/// ```
/// let flags = [true, false, true];
/// let bytes: &[u8] = trelmo::cast_slice(&flags);
/// assert_eq!(bytes, [1, 0, 1]);
///
/// let letter: u32 = trelmo::cast('A');
/// assert_eq!(letter, 65);
/// ```
///
/// # Safety
///
/// Implement `NoUninit` only for a type whose every valid value has all of
/// its `size_of::<Self>()` bytes initialised: no padding between or after
/// fields, and no union or `MaybeUninit` that may leave bytes unwritten.
/// The type must not hold pointers or references (reading their bytes as
/// integers would drop what the pointer carries besides its address), nor
/// interior mutability (`Copy` already rules out `UnsafeCell`).
///
/// # Derive
///
/// `#[derive(NoUninit)]` (feature `derive`) implements the trait for a
/// struct or an enum:
///
/// - a struct with `#[repr(C)]`, `#[repr(transparent)]` or a `packed`
///   hint: every field's type must be `NoUninit`, and unless the struct is
///   transparent or packed to 1, its size must be the sum of its fields'
///   sizes (no padding); both are compile-time assertions. A struct that
///   needs the padding check cannot have generic parameters;
/// - an enum without fields, with `#[repr(C)]` or an integer
///   representation: accepted as it is, since its only bytes are the tag;
///   with `align(N)`, a compile-time assertion checks that the alignment
///   adds no padding to the tag;
/// - an enum with fields and an explicit representation: every field's type
///   must be `NoUninit`, and every variant, placed after the tag, must fill
///   the whole enum, so that no variant leaves padding.
///
#[cfg_attr(feature = "derive", doc = "```")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// #[repr(u8)]
/// enum Op { Nop, Jump = 7 }
///
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// #[repr(C)]
/// struct Instruction { op: Op, ready: bool, arg: u16 }
///
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// #[repr(u16)]
/// enum Message { Ping(u16), Data(u8, u8) }
///
/// let program = [Instruction { op: Op::Jump, ready: true, arg: 0 }];
/// let bytes: &[u8] = trelmo::cast_slice(&program);
/// assert_eq!(&bytes[..2], [7, 1]);
/// assert_eq!(trelmo::bytes_of(&Message::Data(1, 2)).len(), 4);
/// ```
///
/// The derive refuses, with these messages:
///
/// "NoUninit can only be derived on enums and structs": a union.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// #[repr(C)]
/// union Word { int: u32, float: f32 }
/// ```
///
/// "NoUninit requires the struct to be #[repr(C)] or #[repr(transparent)]":
/// a struct without one of these representations or a `packed` hint.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// struct Point { x: u32, y: u32 }
/// ```
///
/// "NoUninit requires an explicit repr annotation because `repr(Rust)`
/// doesn't have a specified type layout": an enum with fields and no
/// representation.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// enum Shape { Dot(u32), Line(u16, u16) }
/// ```
///
/// "NoUninit requires the enum to be #[repr(C)] or #[repr(Int)]": an enum
/// without fields whose representation is not `C` or one integer type
/// (none, `transparent`, or `C` together with an integer).
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// enum Level { Off, On }
/// ```
///
/// "NoUninit cannot be derived for non-transparent/non-packed types
/// containing generic parameters because the padding requirements can't be
/// verified for generic structs": a struct or enum with a lifetime, type or
/// const parameter that needs the padding check.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// #[repr(C)]
/// struct Pair<T> { a: T, b: T }
/// ```
///
/// "internal error: entered unreachable code": an enum with fields and
/// `#[repr(transparent)]`, whose tag cannot be described.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// #[repr(transparent)]
/// enum Wrapper { Only(u32) }
/// ```
///
/// "derive(NoUninit) was applied to a type with padding": the compile-time
/// size assertion fails for a struct with padding, or for an enum variant
/// that is shorter than the enum. For a `#[repr(C)]` struct one more error
/// names each gap, at the field after it: "derive(NoUninit) was applied to
/// a type with {} of padding between the fields `{}` and `{}`", or
/// "derive(NoUninit) was applied to a type with {} of padding after
/// the last field `{}`", with the gap's size ("1 byte", "3 bytes") and the
/// fields' names (a tuple struct's by their index). A struct packed
/// without `C`, whose fields the compiler may reorder, and an enum's
/// variants (whose fields' offsets cannot be named) get the first error
/// alone.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// #[repr(u32)]
/// enum Reply { Value(u32), Empty }
/// ```
///
/// A field whose type is not `NoUninit` is rejected by the compiler,
/// through the derive's assertion items:
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::NoUninit)]
/// #[repr(C)]
/// struct Slot { value: core::mem::MaybeUninit<u32> }
/// ```
///
/// The derive also reports malformed `#[repr(...)]` and `#[trelmo(...)]`
/// attributes and discriminants that are not integer literals, with the
/// messages listed in the [crate documentation](crate#derive-attributes).
#[diagnostic::on_unimplemented(
    message = "the trait bound `{Self}: NoUninit` is not satisfied",
    label = "the trait `NoUninit` is not implemented for `{Self}`",
    note = "derive it with `#[derive(NoUninit)]` on a `#[repr(C)]` or `#[repr(transparent)]` struct without padding whose fields are all `NoUninit`, or on an enum with an explicit `repr`; every `Pod` type is `NoUninit`, and so are `bool`, `char` and `NonZero*`"
)]
pub unsafe trait NoUninit: Copy + 'static {}
