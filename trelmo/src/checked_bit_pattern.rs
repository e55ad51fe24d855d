// The `CheckedBitPattern` trait: types whose valid bit patterns can be
// tested, and its blanket impl for every `AnyBitPattern` type.

use crate::AnyBitPattern;

/// A type for which some bit patterns are valid values, and the valid ones
/// can be told apart from the others.
///
/// `CheckedBitPattern` is what the casts of the [`checked`](crate::checked)
/// module need of the type they make: they view the bytes as
/// [`Bits`](CheckedBitPattern::Bits), a type of the same layout that
/// accepts any bit pattern, ask
/// [`is_valid_bit_pattern`](CheckedBitPattern::is_valid_bit_pattern)
/// whether those bits are a value of the type, and only then hand out the
/// value. `bool` (bits `u8`, valid 0 and 1), `char` (bits `u32`, valid the
/// Unicode scalar values) and the `NonZero*` integers (valid when not 0) are
/// `CheckedBitPattern`, and so is every [`AnyBitPattern`] type, whose bits
/// are itself and always valid.
///
/// An array is `CheckedBitPattern` only when its element type is `Pod`
/// (through `AnyBitPattern`): an impl for arrays of every
/// `CheckedBitPattern` element would overlap with that blanket impl. To
/// check many values, cast to a slice instead: [`checked::cast_slice`]
/// checks every element.
///
/// [`AnyBitPattern`]: trait@crate::AnyBitPattern
/// [`checked::cast_slice`]: crate::checked::cast_slice
///
/// # Example
///
/// A hand-written impl for a status byte that has three valid values:
///
/// ```
/// use trelmo::CheckedBitPattern;
/// use trelmo::checked::{self, CheckedCastError};
///
/// #[derive(Clone, Copy, Debug, PartialEq)]
/// #[repr(u8)]
/// enum Status { Idle = 0, Busy = 1, Failed = 2 }
///
/// // SAFETY: `Status` is one byte like `u8`, and the check accepts exactly
/// // its three discriminants.
/// unsafe impl CheckedBitPattern for Status {
///     type Bits = u8;
///     fn is_valid_bit_pattern(bits: &u8) -> bool {
///         *bits <= 2
///     }
/// }
///
/// assert_eq!(checked::try_cast::<u8, Status>(1), Ok(Status::Busy));
/// assert_eq!(
///     checked::try_cast::<u8, Status>(7),
///     Err(CheckedCastError::InvalidBitPattern),
/// );
/// let statuses: &[Status] = checked::cast_slice(&[0u8, 2, 1]);
/// assert_eq!(statuses, [Status::Idle, Status::Failed, Status::Busy]);
/// ```
///
/// # Safety
///
/// Implement `CheckedBitPattern` only when:
///
/// - `Bits` has the same size and alignment as `Self` (the checked casts
///   test this too and refuse a `Bits` type that differs, but other code may
///   rely on it);
/// - `is_valid_bit_pattern` returns `true` only for bits whose bytes are a
///   valid value of `Self`, one that safe code may hold; it may return
///   `false` for valid values too, which only makes casts fail;
/// - `Self` holds no interior mutability (`Copy` already rules out
///   `UnsafeCell`).
///
/// # Derive
///
/// `#[derive(CheckedBitPattern)]` (feature `derive`) implements the trait
/// for a struct or an enum without generic parameters:
///
/// - a struct with `#[repr(C)]` or `#[repr(transparent)]`: the derive
///   generates a bits struct of the same representation, whose fields are
///   the `Bits` of the struct's fields, and a check that asks every field in
///   turn; every field's type must be `CheckedBitPattern`;
/// - a fieldless enum with `#[repr(C)]` or an integer representation: the
///   bits are the tag's integer, and the check accepts exactly the
///   discriminants;
/// - an enum with fields and any explicit representation: the derive
///   generates types that lay out the tag and the variants as the language
///   does for that representation; the check reads the tag and checks the
///   fields of the variant it selects.
///
/// Discriminants are read as the tag holds them: an unsigned representation
/// counts past the signed maximum (after `2^127 - 1` in a `u128` enum comes
/// `2^127`), and a `#[repr(C)]` tag is an `unsigned int` when no
/// discriminant is negative and one exceeds `i32::MAX`, as the compiler
/// makes it. An enum with `align(N)` has the bits types carry the same
/// alignment (a fieldless one gets a bits struct of its tag instead of the
/// bare integer), and a compile-time assertion checks that they have the
/// enum's size and alignment, so that an aligned enum is checked correctly
/// alone and as a field.
///
/// The generated bits types implement `Debug` (on every target but
/// `spirv`) where the `Bits` of every field do: those of the types of this
/// crate and of derived types do.
///
/// The generated types and the impl are bounded by their fields' (or
/// variants') `CheckedBitPattern`, as where clauses: a field type that is
/// not `CheckedBitPattern` gives one error, at the field's type, and not a
/// second one from every generated item that mentions it. (In an enum with
/// fields and `align(N)`, the layout assertion adds one that names the
/// variant's generated struct: a constant cannot carry a where clause.)
///
#[cfg_attr(feature = "derive", doc = "```")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// use trelmo::checked;
///
/// #[derive(Clone, Copy, Debug, PartialEq, trelmo::CheckedBitPattern)]
/// #[repr(u8)]
/// enum Color { Red = 1, Green = 2, Blue = 4 }
///
/// #[derive(Clone, Copy, Debug, PartialEq, trelmo::CheckedBitPattern)]
/// #[repr(C)]
/// struct Pixel { color: Color, lit: bool }
///
/// #[derive(Clone, Copy, Debug, PartialEq, trelmo::CheckedBitPattern)]
/// #[repr(u8)]
/// enum Shape { Dot, Square(u8), Circle { radius: u8 } }
///
/// assert_eq!(
///     checked::try_from_bytes::<Pixel>(&[2, 1]),
///     Ok(&Pixel { color: Color::Green, lit: true }),
/// );
/// assert!(checked::try_from_bytes::<Pixel>(&[3, 1]).is_err()); // no color 3
/// assert!(checked::try_from_bytes::<Pixel>(&[2, 5]).is_err()); // bool 5
/// assert_eq!(checked::try_cast::<[u8; 2], Shape>([1, 9]), Ok(Shape::Square(9)));
/// assert!(checked::try_cast::<[u8; 2], Shape>([3, 0]).is_err()); // no variant 3
/// ```
///
/// The derive refuses, with these messages:
///
/// "CheckedBitPattern can only be derived on enums and structs": a union.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::CheckedBitPattern)]
/// #[repr(C)]
/// union Word { int: u32, float: f32 }
/// ```
///
/// "CheckedBitPattern derive requires the struct to be #[repr(C)] or
/// #[repr(transparent)]": a struct with any other representation.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::CheckedBitPattern)]
/// struct Pixel { lit: bool, level: u8 }
/// ```
///
/// "CheckedBitPattern requires an explicit repr annotation because
/// `repr(Rust)` doesn't have a specified type layout": an enum with fields
/// and no representation.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::CheckedBitPattern)]
/// enum Shape { Dot, Square(u8) }
/// ```
///
/// "CheckedBitPattern requires the enum to be #[repr(C)] or #[repr(Int)]":
/// a fieldless enum without `#[repr(C)]` or one integer representation
/// (none, `transparent`, or `C` together with an integer).
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::CheckedBitPattern)]
/// enum Level { Off, On }
/// ```
///
/// "CheckedBitPattern cannot be derived for structs containing generic
/// parameters": a struct or enum with a lifetime, type or const parameter.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::CheckedBitPattern)]
/// #[repr(C)]
/// struct Tagged<T> { tag: bool, value: T }
/// ```
///
/// "enums with more than one variant cannot be transparent": a
/// `#[repr(transparent)]` enum with fields and several variants.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::CheckedBitPattern)]
/// #[repr(transparent)]
/// enum Either { Left(u32), Right(u32) }
/// ```
///
/// A field whose type is not `CheckedBitPattern` is rejected by the
/// compiler, through the derive's assertion items and generated types:
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::CheckedBitPattern)]
/// #[repr(C)]
/// struct Link { next: &'static u8 }
/// ```
///
/// The derive also reports malformed `#[repr(...)]` and `#[trelmo(...)]`
/// attributes and discriminants that are not integer literals, with the
/// messages listed in the [crate documentation](crate#derive-attributes).
#[diagnostic::on_unimplemented(
    message = "the trait bound `{Self}: CheckedBitPattern` is not satisfied",
    label = "the trait `CheckedBitPattern` is not implemented for `{Self}`",
    note = "derive it with `#[derive(CheckedBitPattern)]` on a `#[repr(C)]` or `#[repr(transparent)]` struct whose fields are all `CheckedBitPattern`, or on an enum with an explicit `repr`; every `AnyBitPattern` type is `CheckedBitPattern`, and so are `bool`, `char` and `NonZero*`"
)]
pub unsafe trait CheckedBitPattern: Copy {
    /// A type with the same size and alignment as `Self` for which every
    /// bit pattern is valid; the checked casts view the input bytes as this
    /// type before they test them.
    type Bits: AnyBitPattern;

    /// Whether `bits` is the bit pattern of a valid value of `Self`.
    ///
    /// Returning `true` promises that reading the bytes of `bits` as a
    /// `Self` is sound.
    fn is_valid_bit_pattern(bits: &Self::Bits) -> bool;
}

// SAFETY: an `AnyBitPattern` type accepts every bit pattern, so it is its own
// bits type (same size and alignment, trivially) and every pattern is valid.
#[diagnostic::do_not_recommend]
unsafe impl<T: AnyBitPattern> CheckedBitPattern for T {
    type Bits = T;

    #[inline(always)]
    fn is_valid_bit_pattern(_bits: &T) -> bool {
        true
    }
}
