// The casts whose size and alignment are checked when the program is
// compiled, so that they never fail at run time.
//
// Each function names an associated const of `Layouts<A, B>` whose value is
// computed from the two types alone; a const that panics is a compile error
// of the caller's crate, reported where the function is instantiated with
// the offending types (by `cargo build` and `cargo test`, not always by
// `cargo check`, which may stop before instantiating generic functions).

use core::marker::PhantomData;
use core::mem::{align_of, size_of, transmute_copy};
use core::ptr::NonNull;

use crate::{AnyBitPattern, NoUninit};

/// The compile-time checks of the casts from `A` to `B`.
struct Layouts<A, B>(PhantomData<(A, B)>);

impl<A, B> Layouts<A, B> {
    const SAME_SIZE: () = assert!(
        size_of::<A>() == size_of::<B>(),
        "trelmo::must_cast: the source and target types differ in size"
    );

    /// A zero-sized target needs no memory, so its reference may be a
    /// dangling, aligned one whatever the source's alignment.
    const ALIGNMENT_FITS: () = assert!(
        size_of::<B>() == 0 || align_of::<B>() <= align_of::<A>(),
        "trelmo::must_cast: the target type needs more alignment than the source type"
    );

    const REFERENCE: () = {
        let () = Self::SAME_SIZE;
        let () = Self::ALIGNMENT_FITS;
    };

    /// Every slice of `A` converts exactly when `B`'s size divides `A`'s;
    /// zero-sized elements cover no bytes, so their count converts only to
    /// a count of zero-sized elements.
    const SLICE: () = {
        assert!(
            (size_of::<A>() == 0) == (size_of::<B>() == 0),
            "trelmo::must_cast: one element type is zero-sized and the other is not"
        );
        assert!(
            size_of::<B>() == 0 || size_of::<A>().is_multiple_of(size_of::<B>()),
            "trelmo::must_cast: the target element's size does not divide the source element's size"
        );
        let () = Self::ALIGNMENT_FITS;
    };
}

/// Reinterprets a value as another type of the same size, checked when the
/// program is compiled.
///
/// Needs `size_of::<A>() == size_of::<B>()` (two zero-sized types
/// included); alignments do not matter, since the value is copied.
///
/// ```
/// let bits: u32 = trelmo::must_cast(1.0f32);
/// assert_eq!(bits, 0x3f80_0000);
/// let halves: [u16; 2] = trelmo::must_cast(u32::MAX);
/// assert_eq!(halves, [u16::MAX; 2]);
/// ```
///
/// Types of different sizes do not compile:
///
/// ```compile_fail,E0080
/// let wide: u64 = trelmo::must_cast(1u32);
/// ```
#[inline]
#[must_use]
pub fn must_cast<A: NoUninit, B: AnyBitPattern>(a: A) -> B {
    let () = Layouts::<A, B>::SAME_SIZE;
    // SAFETY: the sizes are equal (checked when compiling), `a`'s bytes are
    // all initialised (`A: NoUninit`) and any bytes make a valid `B`;
    // `transmute_copy` reads them unaligned when `B` needs more alignment.
    unsafe { transmute_copy::<A, B>(&a) }
}

/// Views a reference as a reference to another type of the same size,
/// checked when the program is compiled.
///
/// Needs `size_of::<A>() == size_of::<B>()` and
/// `align_of::<B>() <= align_of::<A>()`, so that every `&A` is aligned for
/// `B`. A zero-sized `B` may need any alignment: the result is then a
/// dangling, aligned reference, which covers no memory.
///
/// ```
/// let word = 0x0102_0304u32;
/// let bytes: &[u8; 4] = trelmo::must_cast_ref(&word);
/// assert_eq!(*bytes, word.to_ne_bytes());
/// ```
///
/// A target that needs more alignment than the source does not compile,
/// even where the address happens to fit:
///
/// ```compile_fail,E0080
/// let bytes = [0u8; 4];
/// let word: &u32 = trelmo::must_cast_ref(&bytes);
/// ```
///
/// Nor does one of another size:
///
/// ```compile_fail,E0080
/// let word: &u32 = trelmo::must_cast_ref(&0u16);
/// ```
#[inline]
#[must_use]
pub fn must_cast_ref<A: NoUninit, B: AnyBitPattern>(a: &A) -> &B {
    let () = Layouts::<A, B>::REFERENCE;
    let ptr = output_ptr::<A, B>(core::ptr::from_ref(a).cast_mut());
    // SAFETY: `ptr` is aligned for `B` (`B` needs no more alignment than `A`,
    // checked when compiling, or is zero-sized and `ptr` dangling) and covers
    // `a`'s `size_of::<B>()` initialised bytes, which make a valid `B`; the
    // result borrows `a`, which has no interior mutability.
    unsafe { &*ptr }
}

/// Views a mutable reference as a mutable reference to another type of the
/// same size, checked when the program is compiled.
///
/// Needs what [`must_cast_ref`] needs. Both types are `NoUninit` and
/// `AnyBitPattern`, since a `B` written through the result is read back as
/// an `A`.
///
/// ```
/// let mut pair = [0u16; 2];
/// *trelmo::must_cast_mut::<[u16; 2], [u8; 4]>(&mut pair) = [0xff; 4];
/// assert_eq!(pair, [u16::MAX; 2]);
/// ```
///
/// ```compile_fail,E0080
/// let mut pixel = [0u8; 4];
/// let word: &mut u32 = trelmo::must_cast_mut(&mut pixel);
/// ```
#[inline]
#[must_use]
pub fn must_cast_mut<A: NoUninit + AnyBitPattern, B: NoUninit + AnyBitPattern>(
    a: &mut A,
) -> &mut B {
    let () = Layouts::<A, B>::REFERENCE;
    let ptr = output_ptr::<A, B>(core::ptr::from_mut(a));
    // SAFETY: as in `must_cast_ref`; in addition whatever `B` is written
    // through the result has initialised bytes (`B: NoUninit`), which make a
    // valid `A` (`A: AnyBitPattern`).
    unsafe { &mut *ptr }
}

/// Views a slice as a slice of another type that covers the same bytes,
/// checked when the program is compiled.
///
/// Every slice of `A` must convert exactly, whatever its length, so `B`'s
/// size must divide `A`'s: each `A` becomes `size_of::<A>() /
/// size_of::<B>()` values of `B`. Two zero-sized element types keep the
/// length; a zero-sized type and a sized one do not convert. The alignment
/// rule is [`must_cast_ref`]'s: `align_of::<B>() <= align_of::<A>()`,
/// unless `B` is zero-sized. To split values the other way (`u8` into
/// `u32`), which depends on the length and the address, use
/// [`try_cast_slice`](crate::try_cast_slice).
///
/// ```
/// let frames = [[1u16, 2], [3, 4]];
/// let samples: &[u16] = trelmo::must_cast_slice(&frames);
/// assert_eq!(samples, [1, 2, 3, 4]);
/// let bytes: &[u8] = trelmo::must_cast_slice(&[1u32, 2]);
/// assert_eq!(bytes.len(), 8);
/// ```
///
/// A target element larger than the source element does not compile, since
/// a slice of odd length would leave bytes over:
///
/// ```compile_fail,E0080
/// let pairs: &[[u8; 2]] = trelmo::must_cast_slice(&[1u8, 2, 3]);
/// ```
///
/// Nor does one whose size does not divide the source's:
///
/// ```compile_fail,E0080
/// let triples: &[[u8; 3]] = trelmo::must_cast_slice(&[1u32, 2, 3]);
/// ```
///
/// Nor a zero-sized type paired with a sized one:
///
/// ```compile_fail,E0080
/// let units: &[()] = trelmo::must_cast_slice(&[1u8, 2]);
/// ```
#[inline]
#[must_use]
pub fn must_cast_slice<A: NoUninit, B: AnyBitPattern>(a: &[A]) -> &[B] {
    let () = Layouts::<A, B>::SLICE;
    let len = slice_len::<A, B>(a.len());
    let ptr = output_ptr::<A, B>(a.as_ptr().cast_mut());
    // SAFETY: `ptr` is aligned for `B` (as in `must_cast_ref`; an empty
    // slice's pointer is still aligned for `A`), and `len` values of `B`
    // cover exactly the initialised bytes of `a`, which make valid `B`s; the
    // result borrows `a`.
    unsafe { core::slice::from_raw_parts(ptr, len) }
}

/// Views a mutable slice as a mutable slice of another type that covers the
/// same bytes, checked when the program is compiled.
///
/// Needs what [`must_cast_slice`] needs; both types are `NoUninit` and
/// `AnyBitPattern`, as for [`must_cast_mut`].
///
/// ```
/// let mut frames = [[0u8; 4]; 2];
/// trelmo::must_cast_slice_mut::<[u8; 4], u8>(&mut frames)[5] = 9;
/// assert_eq!(frames[1], [0, 9, 0, 0]);
/// ```
///
/// ```compile_fail,E0080
/// let mut bytes = [0u8; 8];
/// let words: &mut [u32] = trelmo::must_cast_slice_mut(&mut bytes);
/// ```
#[inline]
#[must_use]
pub fn must_cast_slice_mut<A: NoUninit + AnyBitPattern, B: NoUninit + AnyBitPattern>(
    a: &mut [A],
) -> &mut [B] {
    let () = Layouts::<A, B>::SLICE;
    let len = slice_len::<A, B>(a.len());
    let ptr = output_ptr::<A, B>(a.as_mut_ptr());
    // SAFETY: as in `must_cast_slice`; in addition whatever `B`s are written
    // through the result have initialised bytes, which make valid `A`s.
    unsafe { core::slice::from_raw_parts_mut(ptr, len) }
}

/// The length of the slice of `B` over `len` values of `A`, for types that
/// passed `Layouts::SLICE`.
fn slice_len<A, B>(len: usize) -> usize {
    if size_of::<A>() == size_of::<B>() {
        len
    } else {
        // No overflow: the result is at most the slice's length in bytes.
        len * (size_of::<A>() / size_of::<B>())
    }
}

/// `ptr` as a pointer to `B`, or a dangling one when `B` is zero-sized, for
/// types that passed `Layouts::ALIGNMENT_FITS`.
fn output_ptr<A, B>(ptr: *mut A) -> *mut B {
    if size_of::<B>() == 0 {
        NonNull::<B>::dangling().as_ptr()
    } else {
        ptr.cast::<B>()
    }
}
