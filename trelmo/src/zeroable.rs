// The `Zeroable` trait: types whose all-zero bit pattern is a valid value.

/// A type for which the value whose bytes are all zero is a valid value.
///
/// `Zeroable` is what [`zeroed`](crate::zeroed) and [`Zeroable::zeroed`]
/// need: a way to make a value without running any code, by filling its
/// memory with zero bytes. Integers and floats (zero), `bool` (`false`),
/// `char` (`'\0'`), raw pointers (null) and `Option`s of references and
/// function pointers (`None`) are all `Zeroable`; references, function
/// pointers and `NonZero*` integers are not, because zero is not a valid
/// value of them (their `Option`s are, through
/// [`ZeroableInOption`](trait@crate::ZeroableInOption)). The atomics,
/// `MaybeUninit`, and `Cell` and `UnsafeCell` of `Zeroable` types are
/// `Zeroable` too.
///
/// # Example
///
/// ```
/// use trelmo::Zeroable;
///
/// let counters: [u32; 4] = Zeroable::zeroed();
/// assert_eq!(counters, [0; 4]);
///
/// let no_callback: Option<fn(u32) -> u32> = Zeroable::zeroed();
/// assert!(no_callback.is_none());
///
/// let null: *const u8 = trelmo::zeroed();
/// assert!(null.is_null());
/// ```
///
/// # Safety
///
/// Implement `Zeroable` only for a type in which `size_of::<Self>()` zero
/// bytes are a valid value of the type; padding bytes, if the type has any,
/// may hold anything. The zero value must also be one that safe code may
/// hold: a type whose safety rests on an invariant that zero breaks (a
/// handle that must not be 0, a length that must be positive) is not
/// `Zeroable`, even if the language would accept the bytes.
///
/// # Derive
///
/// `#[derive(Zeroable)]` (feature `derive`) implements the trait for a
/// struct, an enum or a union:
///
/// - a struct, with any representation: every field's type must be
///   `Zeroable`, which the derive checks with one compile-time assertion per
///   field;
/// - an enum: it must have an explicit integer and/or `C` representation
///   (`#[repr(u8)]`, `#[repr(C)]`, `#[repr(C, i16)]`, ...), a variant whose
///   discriminant is 0 (the variant that all-zero bytes select), and every
///   field of that variant must be `Zeroable`; the other variants are not
///   looked at;
/// - a union: accepted as it is, since zero bytes are a valid union value
///   whatever its fields.
///
/// An enum's `align(N)` only adds padding, which zeroing fills too: it
/// changes nothing here.
///
/// By default every type parameter is bounded by `Zeroable`. The helper
/// attribute `#[zeroable(bound = "...")]` replaces that default by the
/// where-predicates written in the string and switches to "perfect
/// derive": instead of the type parameters, the type of every field (of a
/// struct, or of an enum's zero variant) is bounded, so that
/// `struct S<T>(PhantomData<T>)` is `Zeroable` for every `T`.
///
#[cfg_attr(feature = "derive", doc = "```")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// use core::marker::PhantomData;
/// use trelmo::Zeroable;
///
/// #[derive(Zeroable)]
/// struct Settings {
///     volume: u8,
///     name: [u8; 8],
///     on_change: Option<fn(u8)>,
/// }
///
/// #[derive(Clone, Copy, PartialEq, Debug, Zeroable)]
/// #[repr(u8)]
/// enum Level {
///     Off,
///     Low,
///     High,
/// }
///
/// #[derive(Zeroable)]
/// #[zeroable(bound = "")]
/// struct Tagged<T> {
///     id: u32,
///     marker: PhantomData<T>,
/// }
///
/// let s = Settings::zeroed();
/// assert_eq!((s.volume, s.name), (0, [0; 8]));
/// assert!(s.on_change.is_none());
/// assert_eq!(Level::zeroed(), Level::Off);
/// // `String` is not `Zeroable`, but `PhantomData<String>` is.
/// assert_eq!(Tagged::<String>::zeroed().id, 0);
/// ```
///
/// The derive refuses, with these messages:
///
/// "Zeroable requires the enum to be an explicit #[repr(Int)] and/or
/// #[repr(C)]": an enum without such a representation, whose discriminant
/// values the language does not fix.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::Zeroable)]
/// enum Level { Off, On }
/// ```
///
/// "No variant's discriminant is 0": no variant is selected by zero bytes.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::Zeroable)]
/// #[repr(u8)]
/// enum Level { Low = 1, High = 2 }
/// ```
///
/// "zeroable attribute must be `zeroable(bound = "Type: Trait")`": a
/// `zeroable` attribute of any other form.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::Zeroable)]
/// #[zeroable(bounds = "T: Copy")]
/// struct S<T> { a: T }
/// ```
///
/// "invalid where predicate: {}", with the parser's message: a `bound`
/// string that is not a list of where-predicates.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::Zeroable)]
/// #[zeroable(bound = "T Copy")]
/// struct S<T> { a: T }
/// ```
///
/// "perfect derive is not supported for enums": a `bound` attribute on an
/// enum that has no zero variant.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::Zeroable)]
/// #[zeroable(bound = "")]
/// #[repr(u8)]
/// enum E { A = 1 }
/// ```
///
/// "perfect derive is not supported for unions": a `bound` attribute on a
/// union.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::Zeroable)]
/// #[zeroable(bound = "")]
/// union U { a: u32, b: f32 }
/// ```
///
/// A field whose type is not `Zeroable` is rejected by the compiler, through
/// the derive's assertion items:
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::Zeroable)]
/// struct Handle { fd: core::num::NonZeroU32 }
/// ```
///
/// The derive also reports malformed `#[repr(...)]` and `#[trelmo(...)]`
/// attributes and discriminants that are not integer literals, with the
/// messages listed in the [crate documentation](crate#derive-attributes).
#[diagnostic::on_unimplemented(
    message = "the trait bound `{Self}: Zeroable` is not satisfied",
    label = "the trait `Zeroable` is not implemented for `{Self}`",
    note = "derive it with `#[derive(Zeroable)]` when every field is `Zeroable` (an enum needs an explicit `repr` and a variant with the discriminant 0); trelmo implements it for the primitive types, raw pointers, atomics, arrays of `Zeroable` types, and `Option` of references, `NonNull`, `Box`, `NonZero*` and function pointers"
)]
pub unsafe trait Zeroable: Sized {
    /// The value whose bytes are all zero.
    #[inline]
    #[must_use]
    fn zeroed() -> Self {
        // SAFETY: the trait's contract says that all-zero bytes are a valid
        // value of `Self`.
        unsafe { core::mem::zeroed() }
    }
}
