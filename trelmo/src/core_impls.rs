// The traits' impls for the language's core types, one family at a time, each
// with the reason it is sound.
//
// A limit of the blanket impls `Pod => AnyBitPattern` and `Pod => NoUninit`
// shapes the generic families: an impl such as
// `impl<T: NoUninit> NoUninit for [T; N]` would overlap with the blanket one
// for every `T: Pod`, so arrays and the transparent wrappers get `Pod` (and
// through it the weaker traits) only when their element is `Pod`.

use core::marker::PhantomData;
use core::mem::{ManuallyDrop, MaybeUninit};
use core::num::{
    NonZeroI128, NonZeroI16, NonZeroI32, NonZeroI64, NonZeroI8, NonZeroIsize, NonZeroU128,
    NonZeroU16, NonZeroU32, NonZeroU64, NonZeroU8, NonZeroUsize, Saturating, Wrapping,
};
use core::ptr::NonNull;

use crate::{
    AnyBitPattern, CheckedBitPattern, Contiguous, NoUninit, Pod, TransparentWrapper, Zeroable,
};

// Integers and floats: every bit pattern is a number (floats included: a NaN
// is a valid `f32`), they have no padding, and zero bytes are the number 0.
// Each integer is also trivially `Contiguous` over its whole range.
macro_rules! numbers {
    ($($t:ty),*) => {$(
        // SAFETY: see the family comment above.
        unsafe impl Zeroable for $t {}
        // SAFETY: see the family comment above.
        unsafe impl Pod for $t {}
    )*};
}
numbers!(u8, u16, u32, u64, u128, usize, i8, i16, i32, i64, i128, isize, f32, f64);

macro_rules! contiguous_integers {
    ($($t:ty),*) => {$(
        // SAFETY: an integer is its own integer type, and every value of its
        // type lies between its `MIN` and `MAX`.
        unsafe impl Contiguous for $t {
            type Int = $t;
            const MAX_VALUE: $t = <$t>::MAX;
            const MIN_VALUE: $t = <$t>::MIN;
        }
    )*};
}
contiguous_integers!(u8, u16, u32, u64, u128, usize, i8, i16, i32, i64, i128, isize);

// `()`: zero-sized, so it has no bytes at all, and its only value is made of
// none.
// SAFETY: see the family comment above.
unsafe impl Zeroable for () {}
// SAFETY: see the family comment above.
unsafe impl Pod for () {}

// Arrays: the elements follow one another without gaps (an array's stride is
// its element's size), so an array of `Pod` elements has no padding and
// accepts any bytes, and an array of zero elements is the all-zero array.
// SAFETY: see the family comment above.
unsafe impl<T: Zeroable, const N: usize> Zeroable for [T; N] {}
// SAFETY: see the family comment above.
unsafe impl<T: Pod, const N: usize> Pod for [T; N] {}

// `PhantomData<T>`: zero-sized and `Copy` whatever `T` is, so it holds no
// bytes and no `T`; `Pod` needs `'static`, so `T` must be too.
// SAFETY: see the family comment above.
unsafe impl<T: ?Sized> Zeroable for PhantomData<T> {}
// SAFETY: see the family comment above.
unsafe impl<T: ?Sized + 'static> Pod for PhantomData<T> {}

// `Wrapping<T>`, `Saturating<T>` and `ManuallyDrop<T>`: `#[repr(transparent)]`
// around a `T`, so they have `T`'s layout and accept exactly its bit patterns.
// `ManuallyDrop` only leaves out the drop, which a `Copy` type does not have
// anyway. Each is also a transparent wrapper of its `T`: every `T` is a valid
// wrapper.
macro_rules! transparent_wrappers {
    ($($w:ident),*) => {$(
        // SAFETY: see the family comment above.
        unsafe impl<T: Zeroable> Zeroable for $w<T> {}
        // SAFETY: see the family comment above.
        unsafe impl<T: Pod> Pod for $w<T> {}
        // SAFETY: see the family comment above.
        unsafe impl<T> TransparentWrapper<T> for $w<T> {}
    )*};
}
transparent_wrappers!(Wrapping, Saturating);
// SAFETY: see the family comment above.
unsafe impl<T: Zeroable> Zeroable for ManuallyDrop<T> {}
// SAFETY: see the family comment above.
unsafe impl<T: Pod> Pod for ManuallyDrop<T> {}
// SAFETY: see the family comment above; a value wrapped through a `&mut` may be
// replaced without being dropped, which only leaks it.
unsafe impl<T: ?Sized> TransparentWrapper<T> for ManuallyDrop<T> {}

// `MaybeUninit<T>`: every bit pattern, zero and even uninitialised bytes
// included, is a valid `MaybeUninit<T>`, whatever `T`. It is neither
// `NoUninit` nor `Pod`: its bytes may be uninitialised.
// SAFETY: see the family comment above.
unsafe impl<T> Zeroable for MaybeUninit<T> {}
// SAFETY: see the family comment above; `Copy + 'static` are the supertraits'
// demands.
unsafe impl<T: Copy + 'static> AnyBitPattern for MaybeUninit<T> {}

// `bool`: one byte, 0 (`false`) or 1 (`true`). Zero bytes are `false`, every
// `bool` is an initialised byte, and the byte's value tells a valid one; 0
// and 1 also make one gap-free range.
// SAFETY: see the family comment above.
unsafe impl Zeroable for bool {}
// SAFETY: see the family comment above.
unsafe impl NoUninit for bool {}
// SAFETY: see the family comment above; `u8` has `bool`'s size and alignment.
unsafe impl CheckedBitPattern for bool {
    type Bits = u8;

    #[inline]
    fn is_valid_bit_pattern(bits: &u8) -> bool {
        *bits <= 1
    }
}
// SAFETY: see the family comment above.
unsafe impl Contiguous for bool {
    type Int = u8;
    const MAX_VALUE: u8 = 1;
    const MIN_VALUE: u8 = 0;
}

// `char`: a `u32` that holds a Unicode scalar value (up to 0x10FFFF, without
// the surrogates). Zero bytes are `'\0'`, every `char` is four initialised
// bytes, and `char::from_u32` tells a valid one.
// SAFETY: see the family comment above.
unsafe impl Zeroable for char {}
// SAFETY: see the family comment above.
unsafe impl NoUninit for char {}
// SAFETY: see the family comment above; `u32` has `char`'s size and alignment.
unsafe impl CheckedBitPattern for char {
    type Bits = u32;

    #[inline]
    fn is_valid_bit_pattern(bits: &u32) -> bool {
        char::from_u32(*bits).is_some()
    }
}

// `NonZero*` integers: the integer's layout with 0 excluded, so every value is
// initialised and any bits but zero are valid; zero bytes are not a value, so
// they are not `Zeroable`. `Option<NonZero*>` uses the excluded 0 for `None`,
// which the language guarantees, so it accepts every bit pattern and is
// `Pod`. The unsigned ones are also `Contiguous` from 1 up.
macro_rules! non_zero {
    ($($nz:ty => $int:ty),*) => {$(
        // SAFETY: see the family comment above.
        unsafe impl NoUninit for $nz {}
        // SAFETY: see the family comment above; the integer has the
        // `NonZero*`'s size and alignment.
        unsafe impl CheckedBitPattern for $nz {
            type Bits = $int;

            #[inline]
            fn is_valid_bit_pattern(bits: &$int) -> bool {
                *bits != 0
            }
        }
        // SAFETY: see the family comment above.
        unsafe impl Zeroable for Option<$nz> {}
        // SAFETY: see the family comment above.
        unsafe impl Pod for Option<$nz> {}
    )*};
}
non_zero!(
    NonZeroU8 => u8, NonZeroU16 => u16, NonZeroU32 => u32, NonZeroU64 => u64, NonZeroU128 => u128,
    NonZeroUsize => usize, NonZeroI8 => i8, NonZeroI16 => i16, NonZeroI32 => i32, NonZeroI64 => i64,
    NonZeroI128 => i128, NonZeroIsize => isize
);

macro_rules! contiguous_non_zero {
    ($($nz:ty => $int:ty),*) => {$(
        // SAFETY: see the `NonZero*` family comment above: the valid values
        // are exactly the integers 1 to the integer's `MAX`.
        unsafe impl Contiguous for $nz {
            type Int = $int;
            const MAX_VALUE: $int = <$int>::MAX;
            const MIN_VALUE: $int = 1;
        }
    )*};
}
contiguous_non_zero!(
    NonZeroU8 => u8, NonZeroU16 => u16, NonZeroU32 => u32, NonZeroU64 => u64, NonZeroU128 => u128,
    NonZeroUsize => usize
);

// Raw pointers: zero bytes are the null pointer, which a raw pointer may hold;
// a raw slice pointer's length is a `usize`, so zero is a valid length. Other
// unsized pointees are left out: the metadata of a `dyn` pointer must be a
// valid vtable, which zero is not.
// SAFETY: see the family comment above.
unsafe impl<T> Zeroable for *const T {}
// SAFETY: see the family comment above.
unsafe impl<T> Zeroable for *mut T {}
// SAFETY: see the family comment above.
unsafe impl<T> Zeroable for *const [T] {}
// SAFETY: see the family comment above.
unsafe impl<T> Zeroable for *mut [T] {}

// `Option`s of non-null pointers: for references, `NonNull` and boxes to
// sized types and for function pointers, the language guarantees that zero
// bytes are `None`.
// SAFETY: see the family comment above.
unsafe impl<T> Zeroable for Option<&T> {}
// SAFETY: see the family comment above.
unsafe impl<T> Zeroable for Option<&mut T> {}
// SAFETY: see the family comment above.
unsafe impl<T> Zeroable for Option<NonNull<T>> {}
#[cfg(feature = "alloc")]
// SAFETY: see the family comment above.
unsafe impl<T> Zeroable for Option<alloc::boxed::Box<T>> {}

macro_rules! fn_pointers {
    ($($arg:ident),*) => {
        // SAFETY: see the family comment above.
        unsafe impl<R, $($arg),*> Zeroable for Option<fn($($arg),*) -> R> {}
        // SAFETY: see the family comment above.
        unsafe impl<R, $($arg),*> Zeroable for Option<unsafe fn($($arg),*) -> R> {}
        // SAFETY: see the family comment above.
        unsafe impl<R, $($arg),*> Zeroable for Option<extern "C" fn($($arg),*) -> R> {}
        // SAFETY: see the family comment above.
        unsafe impl<R, $($arg),*> Zeroable for Option<unsafe extern "C" fn($($arg),*) -> R> {}
    };
}
fn_pointers!();
fn_pointers!(A);
fn_pointers!(A, B);
fn_pointers!(A, B, C);
fn_pointers!(A, B, C, D);
fn_pointers!(A, B, C, D, E);
fn_pointers!(A, B, C, D, E, F);
fn_pointers!(A, B, C, D, E, F, G);
fn_pointers!(A, B, C, D, E, F, G, H);
