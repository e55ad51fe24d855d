// The `TransparentWrapper` trait: conversions between a `#[repr(transparent)]`
// wrapper and the type it wraps, by value, by reference and by slice.

use core::mem::{align_of, size_of, transmute_copy, ManuallyDrop};

/// A `#[repr(transparent)]` wrapper of `Inner`, which can be converted to and
/// from `Inner` by reinterpreting it.
///
/// A newtype `struct Meters(f64)` gives a value a meaning; `TransparentWrapper`
/// lets code move between the newtype and its inner type for free, also
/// behind references and in slices, where no safe conversion exists: a
/// `&[f64]` becomes a `&[Meters]` without copying. `wrap*` turns the inner
/// type into the wrapper, `peel*` the wrapper into the inner type. `Inner`
/// may be unsized (`str`, `[T]`), so that `wrap_ref` can turn a `&str` into
/// a `&Name` for `#[repr(transparent)] struct Name(str)`; the by-value and
/// slice conversions need both types to be sized.
///
/// The methods are provided; an impl normally writes none of them.
///
/// # Example
///
/// ```
/// use trelmo::TransparentWrapper;
///
/// #[repr(transparent)]
/// struct Meters(f64);
///
/// // SAFETY: `Meters` is a `#[repr(transparent)]` struct whose only field
/// // is an `f64`, and every `f64` is a valid `Meters`.
/// unsafe impl TransparentWrapper<f64> for Meters {}
///
/// let readings = [1.5, 2.0, 4.25];
/// let distances: &[Meters] = Meters::wrap_slice(&readings);
/// let total: f64 = distances.iter().map(|d| d.0).sum();
/// assert_eq!(total, 7.75);
///
/// let mut d = Meters(1.0);
/// *Meters::peel_mut(&mut d) += 1.0;
/// assert_eq!(Meters::peel(d), 2.0);
/// ```
///
/// # Safety
///
/// Implement `TransparentWrapper<Inner>` only for a type `Self` that is
/// `#[repr(transparent)]` around a field of type `Inner`, all its other
/// fields being zero-sized with alignment 1 and `Zeroable`, and only when
/// every valid `Inner` is also a valid `Self`: wrapping makes a `Self` out
/// of any `Inner`, so a wrapper that keeps an invariant on its inner value
/// (a sorted list, a checked range) must not implement the trait. Then
/// `Self` and `Inner` have the same size, alignment and ABI, and a pointer
/// to one has the same metadata as a pointer to the other.
///
/// The provided methods are the only reinterpreting code; they check the
/// sizes and alignments that they rely on when the program is compiled, so
/// that an impl that gets them wrong does not build:
///
/// ```compile_fail
/// use trelmo::TransparentWrapper;
///
/// #[repr(transparent)]
/// struct Small(u8);
///
/// // SAFETY: none; `Small` is not a wrapper of `u16`.
/// unsafe impl TransparentWrapper<u16> for Small {}
///
/// let _ = Small::wrap(7u16);
/// ```
///
/// # Derive
///
/// `#[derive(TransparentWrapper)]` (feature `derive`) implements the trait
/// for a `#[repr(transparent)]` struct. The wrapped type is the type of the
/// struct's only field, or, for a struct with several fields, the type
/// given by the helper attribute `#[transparent(Type)]`. Exactly one field
/// must have that type, written the same way token for token; the other
/// fields must be zero-sized with alignment 1 and `Zeroable`, which the
/// derive checks with compile-time assertions. The impl carries the
/// struct's where clause as written and adds no bounds to it.
///
#[cfg_attr(feature = "derive", doc = "```")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// use core::marker::PhantomData;
/// use trelmo::TransparentWrapper;
///
/// #[derive(TransparentWrapper)]
/// #[repr(transparent)]
/// struct Name(str);
///
/// #[derive(TransparentWrapper)]
/// #[repr(transparent)]
/// #[transparent(u64)]
/// struct Id<T> {
///     raw: u64,
///     kind: PhantomData<T>,
/// }
///
/// let name: &Name = Name::wrap_ref("ada");
/// assert_eq!(&name.0, "ada");
/// struct User;
/// let ids: &[Id<User>] = Id::wrap_slice(&[7, 9]);
/// assert_eq!(Id::peel_slice(ids), [7, 9]);
/// ```
///
/// The derive refuses, with these messages:
///
/// "deriving this trait is only supported for structs": an enum or a
/// union.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::TransparentWrapper)]
/// #[repr(transparent)]
/// enum Wrapper { Only(u32) }
/// ```
///
/// "when deriving TransparentWrapper for a struct with more than one field,
/// you need to specify the transparent field using #[transparent(T)]": a
/// struct without fields, or with several fields and no usable
/// `#[transparent(...)]` attribute.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::TransparentWrapper)]
/// #[repr(transparent)]
/// struct Id<T> { raw: u64, kind: core::marker::PhantomData<T> }
/// ```
///
/// "TransparentWrapper requires the struct to be #[repr(transparent)]":
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::TransparentWrapper)]
/// #[repr(C)]
/// struct Meters(f64);
/// ```
///
/// "TransparentWrapper must have one field of the wrapped type": no field
/// has the wrapped type as written, or, without `#[transparent(...)]`,
/// several do.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::TransparentWrapper)]
/// #[repr(transparent)]
/// #[transparent(u16)]
/// struct Port { number: core::primitive::u16 }
/// ```
///
/// "TransparentWrapper must have one field of the wrapped type. The type
/// given in `#[transparent(Type)]` must match tokenwise with the type in the
/// struct definition, not just be the same type. You may be able to use a
/// type alias to work around this limitation.": several fields have the
/// type given by `#[transparent(...)]`.
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// #[derive(trelmo::TransparentWrapper)]
/// #[repr(transparent)]
/// #[transparent(u16)]
/// struct Range { start: u16, end: u16 }
/// ```
///
/// A field besides the wrapped one that is not zero-sized, or not
/// `Zeroable`, is rejected by the compiler, through the derive's assertion
/// items:
///
#[cfg_attr(feature = "derive", doc = "```compile_fail")]
#[cfg_attr(not(feature = "derive"), doc = "```ignore")]
/// struct Marker;
///
/// #[derive(trelmo::TransparentWrapper)]
/// #[repr(transparent)]
/// #[transparent(u32)]
/// struct Tagged { value: u32, marker: Marker }
/// ```
///
/// The derive also reports malformed `#[repr(...)]` and `#[trelmo(...)]`
/// attributes with the messages listed in the
/// [crate documentation](crate#derive-attributes).
#[diagnostic::on_unimplemented(
    message = "the trait bound `{Self}: TransparentWrapper<{Inner}>` is not satisfied",
    label = "the trait `TransparentWrapper<{Inner}>` is not implemented for `{Self}`",
    note = "derive it with `#[derive(TransparentWrapper)]` on a `#[repr(transparent)]` struct around a `{Inner}` field (named by `#[transparent({Inner})]` when zero-sized fields stand beside it); trelmo implements it for `Wrapping`, `Saturating`, `Reverse` and `ManuallyDrop`"
)]
pub unsafe trait TransparentWrapper<Inner: ?Sized> {
    /// Wraps an `Inner` value into `Self`.
    #[inline]
    #[must_use]
    fn wrap(s: Inner) -> Self
    where
        Self: Sized,
        Inner: Sized,
    {
        const { assert_same_layout::<Inner, Self>() };
        let s = ManuallyDrop::new(s);
        // SAFETY: by the trait's contract `Self` is a transparent wrapper of
        // `Inner`: same size (also checked above) and every `Inner` is a
        // valid `Self`. `ManuallyDrop` has `Inner`'s layout and keeps the
        // moved-out value from being dropped twice.
        unsafe { transmute_copy::<ManuallyDrop<Inner>, Self>(&s) }
    }

    /// Views a reference to `Inner` as a reference to `Self`.
    #[inline]
    #[must_use]
    fn wrap_ref(s: &Inner) -> &Self {
        const { assert_same_size::<*const Inner, *const Self>() };
        // SAFETY: by the trait's contract `&Inner` and `&Self` point to the
        // same layout with the same pointer metadata, so copying the
        // reference's bytes gives a valid `&Self` to a valid `Self`, with the
        // same lifetime. `transmute_copy` is used because a pointer cast is
        // not allowed between two generic, possibly unsized types.
        unsafe { transmute_copy::<&Inner, &Self>(&s) }
    }

    /// Views a mutable reference to `Inner` as a mutable reference to
    /// `Self`.
    #[inline]
    #[must_use]
    fn wrap_mut(s: &mut Inner) -> &mut Self {
        const { assert_same_size::<*mut Inner, *mut Self>() };
        // SAFETY: as in `wrap_ref`; in addition, every valid `Self` is a
        // valid `Inner`, so whatever is written through the result leaves a
        // valid `Inner` behind.
        unsafe { transmute_copy::<&mut Inner, &mut Self>(&s) }
    }

    /// Views a slice of `Inner` as a slice of `Self`.
    #[inline]
    #[must_use]
    fn wrap_slice(s: &[Inner]) -> &[Self]
    where
        Self: Sized,
        Inner: Sized,
    {
        const { assert_same_layout::<Inner, Self>() };
        // SAFETY: `Self` and `Inner` have the same size and alignment (checked
        // above), so the slice's memory holds `s.len()` properly aligned
        // `Self` values, each valid because every `Inner` is a valid `Self`.
        unsafe { core::slice::from_raw_parts(s.as_ptr().cast::<Self>(), s.len()) }
    }

    /// Views a mutable slice of `Inner` as a mutable slice of `Self`.
    #[inline]
    #[must_use]
    fn wrap_slice_mut(s: &mut [Inner]) -> &mut [Self]
    where
        Self: Sized,
        Inner: Sized,
    {
        const { assert_same_layout::<Inner, Self>() };
        // SAFETY: as in `wrap_slice`; values written through the result are
        // valid `Inner`s, since every valid `Self` is a valid `Inner`.
        unsafe { core::slice::from_raw_parts_mut(s.as_mut_ptr().cast::<Self>(), s.len()) }
    }

    /// Unwraps `Self` into its `Inner` value.
    #[inline]
    #[must_use]
    fn peel(s: Self) -> Inner
    where
        Self: Sized,
        Inner: Sized,
    {
        const { assert_same_layout::<Inner, Self>() };
        let s = ManuallyDrop::new(s);
        // SAFETY: as in `wrap`, in the other direction: the wrapper's bytes
        // are those of its `Inner` field, its other fields being zero-sized.
        unsafe { transmute_copy::<ManuallyDrop<Self>, Inner>(&s) }
    }

    /// Views a reference to `Self` as a reference to its `Inner`.
    #[inline]
    #[must_use]
    fn peel_ref(s: &Self) -> &Inner {
        const { assert_same_size::<*const Inner, *const Self>() };
        // SAFETY: as in `wrap_ref`, in the other direction.
        unsafe { transmute_copy::<&Self, &Inner>(&s) }
    }

    /// Views a mutable reference to `Self` as a mutable reference to its
    /// `Inner`.
    #[inline]
    #[must_use]
    fn peel_mut(s: &mut Self) -> &mut Inner {
        const { assert_same_size::<*mut Inner, *mut Self>() };
        // SAFETY: as in `wrap_mut`, in the other direction: whatever `Inner`
        // is written through the result is a valid `Self`.
        unsafe { transmute_copy::<&mut Self, &mut Inner>(&s) }
    }

    /// Views a slice of `Self` as a slice of `Inner`.
    #[inline]
    #[must_use]
    fn peel_slice(s: &[Self]) -> &[Inner]
    where
        Self: Sized,
        Inner: Sized,
    {
        const { assert_same_layout::<Inner, Self>() };
        // SAFETY: as in `wrap_slice`, in the other direction.
        unsafe { core::slice::from_raw_parts(s.as_ptr().cast::<Inner>(), s.len()) }
    }

    /// Views a mutable slice of `Self` as a mutable slice of `Inner`.
    #[inline]
    #[must_use]
    fn peel_slice_mut(s: &mut [Self]) -> &mut [Inner]
    where
        Self: Sized,
        Inner: Sized,
    {
        const { assert_same_layout::<Inner, Self>() };
        // SAFETY: as in `wrap_slice_mut`, in the other direction.
        unsafe { core::slice::from_raw_parts_mut(s.as_mut_ptr().cast::<Inner>(), s.len()) }
    }
}

// Compile-time guards of the provided methods: an impl that breaks the
// contract this visibly fails to compile instead of reinterpreting memory.
pub(crate) const fn assert_same_size<A, B>() {
    assert!(
        size_of::<A>() == size_of::<B>(),
        "TransparentWrapper: the wrapper and the wrapped type differ in size"
    );
}

pub(crate) const fn assert_same_layout<A, B>() {
    assert_same_size::<A, B>();
    assert!(
        align_of::<A>() == align_of::<B>(),
        "TransparentWrapper: the wrapper and the wrapped type differ in alignment"
    );
}
