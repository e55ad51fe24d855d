// The `ZeroableInOption` and `PodInOption` traits: types whose `Option` uses
// the all-zero bit pattern for `None`, and the blanket impls that make such
// an `Option` `Zeroable` or `Pod`.

use crate::{Pod, Zeroable};

/// A type whose `Option` is `None` when its bytes are all zero, so that
/// `Option<Self>` is [`Zeroable`](trait@Zeroable).
///
/// Many types cannot be zero themselves but leave the zero bit pattern to
/// `Option`: references, `NonNull`, `Box` and function pointers are never
/// null, the `NonZero*` integers never 0. For them the language guarantees
/// that `Option<T>` has `T`'s size and that zero bytes are `None`. This
/// trait names those types, and `Option<T>` is `Zeroable` for every
/// `T: ZeroableInOption` through one blanket impl; implement it for your
/// own type rather than implementing `Zeroable` for `Option` of it, which
/// that blanket impl forbids.
///
/// Implemented for the `NonZero*` integers, `&T`, `&mut T` and `NonNull<T>`
/// of sized `T`, `Box<T>` of sized `T` (feature `alloc`), and function
/// pointers: `fn`, `unsafe fn` and their `extern "C"`, `"C-unwind"`,
/// `"system"` and `"system-unwind"` forms with up to 12 arguments, and
/// variadic `extern "C"` ones with 1 to 12 named arguments. A function
/// pointer type that names a lifetime of its own, such as `fn(&str)` (which
/// is `for<'a> fn(&'a str)`), is another type, and not covered.
///
/// # Example
///
/// ```
/// use core::num::NonZeroU32;
/// use core::ptr::NonNull;
/// use trelmo::Zeroable;
///
/// let none: Option<NonZeroU32> = Zeroable::zeroed();
/// assert_eq!(none, None);
/// let no_target: Option<NonNull<u64>> = trelmo::zeroed();
/// assert!(no_target.is_none());
/// let no_hook: [Option<fn(u32) -> bool>; 4] = trelmo::zeroed();
/// assert!(no_hook.iter().all(Option::is_none));
/// ```
///
/// # Safety
///
/// Implement `ZeroableInOption` only for a type `T` for which
/// `Option<T>`'s bytes, `size_of::<Option<T>>()` of them, all zero are the
/// value `None`. The language guarantees this for the types listed above
/// and for a `#[repr(transparent)]` struct around one of them; an enum's
/// or a struct's own niche, chosen by the compiler, is no guarantee.
pub unsafe trait ZeroableInOption: Sized {}

// SAFETY: by the contract of `ZeroableInOption`, zero bytes are a valid
// `Option<T>`: `None`.
unsafe impl<T: ZeroableInOption> Zeroable for Option<T> {}

/// A type whose `Option` is plain old data: zero bytes are `None`, and
/// every other bit pattern is `Some` of a valid value.
///
/// `Option<T>` is [`Pod`](trait@Pod) for every `T: PodInOption` through a
/// blanket impl. Implemented for the `NonZero*` integers, whose `Option`
/// is exactly the integer with 0 for `None`.
///
/// # Example
///
/// ```
/// use core::num::NonZeroU16;
///
/// let ids: [Option<NonZeroU16>; 3] = trelmo::cast([7u16, 0, 9]);
/// assert_eq!(ids, [NonZeroU16::new(7), None, NonZeroU16::new(9)]);
/// assert_eq!(trelmo::cast::<_, u16>(NonZeroU16::new(300)), 300);
/// ```
///
/// # Safety
///
/// Implement `PodInOption` only for a type `T` that is
/// [`ZeroableInOption`](trait@ZeroableInOption) and for which `Option<T>`
/// meets [`Pod`](trait@Pod)'s contract: every bit pattern of
/// `size_of::<Option<T>>()` initialised bytes is a valid `Option<T>`
/// (zero is `None`, anything else `Some` of a valid `T`), a value has no
/// uninitialised bytes, and `T` holds no pointers and no interior
/// mutability.
pub unsafe trait PodInOption: ZeroableInOption + Copy + 'static {}

// SAFETY: by the contract of `PodInOption`, `Option<T>` meets `Pod`'s
// contract; it is `Zeroable` through `ZeroableInOption`, and `Copy` and
// `'static` because `T` is.
unsafe impl<T: PodInOption> Pod for Option<T> {}
