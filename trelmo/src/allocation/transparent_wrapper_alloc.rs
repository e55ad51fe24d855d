// `TransparentWrapperAlloc`: `TransparentWrapper`'s conversions for the
// values of vectors, boxes and reference-counted pointers, which keep their
// allocation.

use alloc::boxed::Box;
use alloc::rc::Rc;
#[cfg(target_has_atomic = "ptr")]
use alloc::sync::Arc;
use alloc::vec::Vec;
use core::mem::{transmute_copy, ManuallyDrop};

use crate::transparent_wrapper::{assert_same_layout, assert_same_size};
use crate::TransparentWrapper;

/// Wraps and peels the values of a `Vec`, `Box`, `Rc` or `Arc`, in their
/// allocation.
///
/// Implemented for every [`TransparentWrapper`](trait@TransparentWrapper),
/// through a blanket impl; its methods are all provided. Since a wrapper
/// has the layout of its inner type, the allocation fits both, and a
/// `Vec<f64>` becomes a `Vec<Meters>` without copying. The `Box`, `Rc` and
/// `Arc` conversions also work for an unsized inner type, such as `str` or
/// `[T]`, whose pointer metadata the wrapper shares; a `Vec` needs both
/// types to be sized.
///
/// An `Rc` or an `Arc` is converted with its reference counts: the clones
/// of the input keep the inner type, and the output's and theirs share the
/// allocation, as [`TransparentWrapper::wrap_ref`] shares a value. Values
/// are moved, never dropped or copied.
///
/// ```
/// use std::rc::Rc;
/// use trelmo::allocation::TransparentWrapperAlloc;
/// use trelmo::TransparentWrapper;
///
/// #[repr(transparent)]
/// struct Name(str);
/// // SAFETY: `#[repr(transparent)]` around a `str`, with no invariant.
/// unsafe impl TransparentWrapper<str> for Name {}
///
/// let name: Box<Name> = Name::wrap_box(Box::from("ada"));
/// assert_eq!(&name.0, "ada");
/// let shared: Rc<str> = Rc::from("grace");
/// let names: Rc<Name> = Name::wrap_rc(Rc::clone(&shared));
/// assert_eq!(Rc::strong_count(&shared), 2);
/// assert_eq!(&*Name::peel_rc(names), "grace");
///
/// #[repr(transparent)]
/// struct Label(String);
/// // SAFETY: `#[repr(transparent)]` around a `String`, with no invariant.
/// unsafe impl TransparentWrapper<String> for Label {}
///
/// let labels: Vec<Label> = Label::wrap_vec(vec!["a".to_string(), "b".to_string()]);
/// assert_eq!(Label::peel_vec(labels), ["a", "b"]);
/// ```
pub trait TransparentWrapperAlloc<Inner: ?Sized>: TransparentWrapper<Inner> {
    /// Wraps the values of a vector into `Self`.
    #[inline]
    #[must_use]
    fn wrap_vec(s: Vec<Inner>) -> Vec<Self>
    where
        Self: Sized,
        Inner: Sized,
    {
        const { assert_same_layout::<Inner, Self>() };
        let mut s = ManuallyDrop::new(s);
        // SAFETY: `Self` has `Inner`'s size and alignment (checked above), so
        // the allocation of `s.capacity()` values of `Inner` is one of as many
        // `Self`s, and each of the `s.len()` values is a valid `Self` (the
        // trait's contract). `s` is not dropped: the values are moved.
        unsafe { Vec::from_raw_parts(s.as_mut_ptr().cast::<Self>(), s.len(), s.capacity()) }
    }

    /// Wraps a boxed value into `Self`.
    #[inline]
    #[must_use]
    fn wrap_box(s: Box<Inner>) -> Box<Self> {
        // SAFETY: by the trait's contract a pointer to `Self` has the
        // metadata of one to `Inner`, and `Self` has `Inner`'s layout, so the
        // box's allocation is one of a `Self`, which the valid `Inner` in it
        // is; the new box owns it alone.
        unsafe { Box::from_raw(retype::<Inner, Self>(Box::into_raw(s)).cast_mut()) }
    }

    /// Wraps the value of an `Rc` into `Self`, keeping its reference counts.
    #[inline]
    #[must_use]
    fn wrap_rc(s: Rc<Inner>) -> Rc<Self> {
        // SAFETY: as in `wrap_box`, for `Rc::from_raw`: the value has the same
        // size and alignment as `Self`, so the allocation (counts and value)
        // has the same layout. The value is shared with the input's clones
        // as `wrap_ref` shares it, and the input's count is handed over once.
        unsafe { Rc::from_raw(retype::<Inner, Self>(Rc::into_raw(s))) }
    }

    /// Wraps the value of an `Arc` into `Self`, keeping its reference
    /// counts.
    #[cfg(target_has_atomic = "ptr")]
    #[inline]
    #[must_use]
    fn wrap_arc(s: Arc<Inner>) -> Arc<Self> {
        // SAFETY: as in `wrap_rc`, for `Arc::from_raw`.
        unsafe { Arc::from_raw(retype::<Inner, Self>(Arc::into_raw(s))) }
    }

    /// Unwraps the values of a vector of `Self` into their `Inner`.
    #[inline]
    #[must_use]
    fn peel_vec(s: Vec<Self>) -> Vec<Inner>
    where
        Self: Sized,
        Inner: Sized,
    {
        const { assert_same_layout::<Inner, Self>() };
        let mut s = ManuallyDrop::new(s);
        // SAFETY: as in `wrap_vec`, in the other direction: each `Self`'s
        // bytes are those of its `Inner` field, its other fields being
        // zero-sized.
        unsafe { Vec::from_raw_parts(s.as_mut_ptr().cast::<Inner>(), s.len(), s.capacity()) }
    }

    /// Unwraps a boxed `Self` into its `Inner`.
    #[inline]
    #[must_use]
    fn peel_box(s: Box<Self>) -> Box<Inner> {
        // SAFETY: as in `wrap_box`, in the other direction.
        unsafe { Box::from_raw(retype::<Self, Inner>(Box::into_raw(s)).cast_mut()) }
    }

    /// Unwraps the value of an `Rc<Self>` into its `Inner`, keeping its
    /// reference counts.
    #[inline]
    #[must_use]
    fn peel_rc(s: Rc<Self>) -> Rc<Inner> {
        // SAFETY: as in `wrap_rc`, in the other direction.
        unsafe { Rc::from_raw(retype::<Self, Inner>(Rc::into_raw(s))) }
    }

    /// Unwraps the value of an `Arc<Self>` into its `Inner`, keeping its
    /// reference counts.
    #[cfg(target_has_atomic = "ptr")]
    #[inline]
    #[must_use]
    fn peel_arc(s: Arc<Self>) -> Arc<Inner> {
        // SAFETY: as in `wrap_arc`, in the other direction.
        unsafe { Arc::from_raw(retype::<Self, Inner>(Arc::into_raw(s))) }
    }
}

impl<Inner: ?Sized, T: ?Sized + TransparentWrapper<Inner>> TransparentWrapperAlloc<Inner> for T {}

/// `ptr` as a pointer to `To`, with the same address and metadata; a
/// pointer cast is not allowed between two generic, possibly unsized
/// types.
///
/// # Safety
///
/// Pointers to `From` and to `To` must have the same metadata, as those to
/// a transparent wrapper and to its inner type have.
unsafe fn retype<From: ?Sized, To: ?Sized>(ptr: *const From) -> *const To {
    const { assert_same_size::<*const From, *const To>() };
    // SAFETY: the two pointer types have the same size (checked above) and,
    // by the caller's promise, the same metadata, so the bytes of one are a
    // valid value of the other.
    unsafe { transmute_copy::<*const From, *const To>(&ptr) }
}
