// The `Contiguous` trait: types whose values are exactly one gap-free range of
// an integer type.

use core::mem::{align_of, size_of, transmute_copy};

/// A type whose values are exactly the integers of one gap-free range,
/// `MIN_VALUE..=MAX_VALUE`, of the integer type `Int`, with the layout of
/// that integer.
///
/// Fieldless enums with an integer representation and consecutive
/// discriminants are the usual `Contiguous` types: the trait converts them
/// to their integer ([`into_integer`](Contiguous::into_integer)) and back
/// ([`from_integer`](Contiguous::from_integer), which refuses integers
/// outside the range) without a hand-written `match`. `bool`, the integers
/// themselves and the unsigned `NonZero*` integers (from 1 up) are
/// `Contiguous` too.
///
/// # Example
///
/// A hand-written impl; the provided `from_integer` and `into_integer`
/// need nothing more:
///
/// ```
/// use trelmo::Contiguous;
///
/// #[derive(Clone, Copy, Debug, PartialEq)]
/// #[repr(u8)]
/// enum Weekday { Mon = 1, Tue, Wed, Thu, Fri, Sat, Sun }
///
/// // SAFETY: `Weekday` is `#[repr(u8)]` and its discriminants are exactly
/// // the integers 1 to 7.
/// unsafe impl Contiguous for Weekday {
///     type Int = u8;
///     const MIN_VALUE: u8 = Weekday::Mon as u8;
///     const MAX_VALUE: u8 = Weekday::Sun as u8;
/// }
///
/// assert_eq!(Weekday::from_integer(3), Some(Weekday::Wed));
/// assert_eq!(Weekday::from_integer(0), None);
/// assert_eq!(Weekday::from_integer(8), None);
/// assert_eq!(Weekday::Sun.into_integer(), 7);
/// let all: Vec<Weekday> = (Weekday::MIN_VALUE..=Weekday::MAX_VALUE)
///     .filter_map(Weekday::from_integer)
///     .collect();
/// assert_eq!(all.len(), 7);
/// ```
///
/// # Safety
///
/// Implement `Contiguous` only when:
///
/// - `Self` has the same size and alignment as `Int` (the provided methods
///   check both when the program is compiled, see below);
/// - every integer `i` with `MIN_VALUE <= i <= MAX_VALUE` is the bit
///   pattern of a valid value of `Self`, and the bit pattern of every valid
///   value of `Self` is such an integer;
/// - `MIN_VALUE <= MAX_VALUE`;
/// - `Int`'s `Ord` is the usual order of the integers, and `Self` has no
///   interior mutability (`Copy` already rules out `UnsafeCell`);
/// - overridden `from_integer` and `into_integer` agree with the provided
///   ones: they reinterpret the bits of the value, and `from_integer` returns
///   `Some` exactly for the integers of the range.
///
/// An impl whose integer type has another size does not build once its
/// provided methods are used:
///
/// ```compile_fail
/// use trelmo::Contiguous;
///
/// #[derive(Clone, Copy)]
/// #[repr(u8)]
/// enum Bit { Zero, One }
///
/// // SAFETY: none; `Bit` is one byte, not two.
/// unsafe impl Contiguous for Bit {
///     type Int = u16;
///     const MIN_VALUE: u16 = 0;
///     const MAX_VALUE: u16 = 1;
/// }
///
/// let _ = Bit::from_integer(1);
/// ```
///
/// # Derive
///
/// `#[derive(Contiguous)]` (feature `derive`) implements the trait for a
/// fieldless enum with one integer representation (`#[repr(u8)]`,
/// `#[repr(i32)]`, ...). The derive computes every discriminant from the
/// declaration, checks that together they fill the range from the smallest
/// to the largest without a gap, and writes `Int`, `MIN_VALUE`, `MAX_VALUE`
/// and both conversions. The variants need not be declared in order, and
/// an unsigned representation counts past the signed maximum (after
/// `2^127 - 1` in a `u128` enum comes `2^127`). With `align(N)` a
/// compile-time assertion checks that the enum is no larger than its
/// integer, as `from_integer` needs it to be, and fails with "derive(Contiguous)
/// was applied to a type with padding" when it is.
///
#[cfg_attr(feature = "derive", doc = "```")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// use trelmo::Contiguous;
///
/// #[derive(Clone, Copy, Debug, PartialEq, Contiguous)]
/// #[repr(i8)]
/// enum Balance { Left = -1, Center = 0, Right = 1 }
///
/// assert_eq!((Balance::MIN_VALUE, Balance::MAX_VALUE), (-1, 1));
/// assert_eq!(Balance::from_integer(1), Some(Balance::Right));
/// assert_eq!(Balance::from_integer(2), None);
/// assert_eq!(Balance::Left.into_integer(), -1);
/// ```
///
/// The derive refuses, with these messages:
///
/// "Contiguous requires the enum to be #[repr(Int)]": any representation
/// but exactly one integer type, `#[repr(C)]` and `#[repr(C, u8)]`
/// included.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::Contiguous)]
/// #[repr(C)]
/// enum Level { Off, On }
/// ```
///
/// "deriving this trait is only supported for enums": a struct or a union.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::Contiguous)]
/// #[repr(u8)]
/// struct Level(u8);
/// ```
///
/// "Only fieldless enums are supported": a variant with fields, even an
/// empty list of them.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::Contiguous)]
/// #[repr(u8)]
/// enum Reading { None, Value(u8) }
/// ```
///
/// "Contiguous requires the enum discriminants to be contiguous": the
/// discriminants leave a gap.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(Clone, Copy, trelmo::Contiguous)]
/// #[repr(u8)]
/// enum Speed { Slow = 1, Fast = 3 }
/// ```
///
/// The derive also reports malformed `#[repr(...)]` and `#[trelmo(...)]`
/// attributes and discriminants that are not integer literals, with the
/// messages listed in the [crate documentation](crate#derive-attributes).
#[diagnostic::on_unimplemented(
    message = "the trait bound `{Self}: Contiguous` is not satisfied",
    label = "the trait `Contiguous` is not implemented for `{Self}`",
    note = "derive it with `#[derive(Contiguous)]` on a fieldless enum with an integer `repr` whose discriminants leave no gap; trelmo implements it for the integers, `bool` and the unsigned `NonZero*`"
)]
pub unsafe trait Contiguous: Copy + 'static {
    /// The integer type whose bits the values of `Self` are.
    type Int: Copy + Ord;

    /// The largest integer that is a value of `Self`.
    const MAX_VALUE: Self::Int;

    /// The smallest integer that is a value of `Self`.
    const MIN_VALUE: Self::Int;

    /// The value whose bits are `value`, or `None` when `value` lies outside
    /// `MIN_VALUE..=MAX_VALUE`.
    #[inline]
    fn from_integer(value: Self::Int) -> Option<Self> {
        const { assert_int_layout::<Self, Self::Int>() };
        if Self::MIN_VALUE <= value && value <= Self::MAX_VALUE {
            // SAFETY: by the trait's contract every integer of the range is
            // the bit pattern of a valid `Self`, and the two types have the
            // same size (checked above).
            Some(unsafe { transmute_copy::<Self::Int, Self>(&value) })
        } else {
            None
        }
    }

    /// The integer whose bits this value is.
    #[inline]
    fn into_integer(self) -> Self::Int {
        const { assert_int_layout::<Self, Self::Int>() };
        // SAFETY: by the trait's contract the bits of every `Self` are an
        // integer of the range, and the two types have the same size
        // (checked above).
        unsafe { transmute_copy::<Self, Self::Int>(&self) }
    }
}

// Compile-time guard of the provided methods: an impl whose integer type has
// another layout fails to compile instead of reinterpreting memory.
const fn assert_int_layout<T, Int>() {
    assert!(
        size_of::<T>() == size_of::<Int>() && align_of::<T>() == align_of::<Int>(),
        "Contiguous: the type and its integer type differ in size or alignment"
    );
}
