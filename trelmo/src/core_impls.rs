// The traits' impls for the language's core types, one family at a time, each
// with the reason it is sound.
//
// A limit of the blanket impls `Pod => AnyBitPattern` and `Pod => NoUninit`
// shapes the generic families: an impl such as
// `impl<T: NoUninit> NoUninit for [T; N]` would overlap with the blanket one
// for every `T: Pod`, so arrays and the transparent wrappers get `Pod` (and
// through it the weaker traits) only when their element is `Pod`.

use core::cell::{Cell, UnsafeCell};
use core::cmp::Reverse;
use core::marker::{PhantomData, PhantomPinned};
use core::mem::{ManuallyDrop, MaybeUninit};
use core::num::{
    NonZeroI128, NonZeroI16, NonZeroI32, NonZeroI64, NonZeroI8, NonZeroIsize, NonZeroU128,
    NonZeroU16, NonZeroU32, NonZeroU64, NonZeroU8, NonZeroUsize, Saturating, Wrapping,
};
use core::ptr::NonNull;

use crate::{
    AnyBitPattern, CheckedBitPattern, Contiguous, NoUninit, Pod, PodInOption, TransparentWrapper,
    Zeroable, ZeroableInOption,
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

// `()` and `PhantomPinned`: zero-sized, so they have no bytes at all, and
// their only value is made of none. `PhantomPinned` only opts out of `Unpin`,
// which says nothing about bytes, and it is `Copy` already.
// SAFETY: see the family comment above.
unsafe impl Zeroable for () {}
// SAFETY: see the family comment above.
unsafe impl Pod for () {}
// SAFETY: see the family comment above.
unsafe impl Zeroable for PhantomPinned {}
// SAFETY: see the family comment above.
unsafe impl Pod for PhantomPinned {}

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

// `Wrapping<T>`, `Saturating<T>`, `Reverse<T>` and `ManuallyDrop<T>`:
// `#[repr(transparent)]` around a `T`, so they have `T`'s layout and accept
// exactly its bit patterns.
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
transparent_wrappers!(Wrapping, Saturating, Reverse);
// SAFETY: see the family comment above.
unsafe impl<T: Zeroable> Zeroable for ManuallyDrop<T> {}
// SAFETY: see the family comment above.
unsafe impl<T: Pod> Pod for ManuallyDrop<T> {}
// SAFETY: see the family comment above; a value wrapped through a `&mut` may be
// replaced without being dropped, which only leaks it.
unsafe impl<T: ?Sized> TransparentWrapper<T> for ManuallyDrop<T> {}

// `UnsafeCell<T>` and `Cell<T>`: `#[repr(transparent)]` around a `T` (a `Cell`
// around an `UnsafeCell`), so zero bytes are a zero `T`. Only `Zeroable`:
// their interior mutability rules out the other traits.
// SAFETY: see the family comment above.
unsafe impl<T: Zeroable> Zeroable for UnsafeCell<T> {}
// SAFETY: see the family comment above.
unsafe impl<T: Zeroable> Zeroable for Cell<T> {}

// The atomics: each has the layout of its plain integer, `bool` or raw
// pointer in an `UnsafeCell`, so zero bytes are 0, `false` or the null
// pointer. Only `Zeroable`, for their interior mutability; each exists only
// on targets with atomics of its width.
macro_rules! zeroable_atomics {
    ($($width:literal => [$($atomic:ident),*]),*) => {$($(
        #[cfg(target_has_atomic = $width)]
        // SAFETY: see the family comment above.
        unsafe impl Zeroable for core::sync::atomic::$atomic {}
    )*)*};
}
zeroable_atomics!(
    "8" => [AtomicBool, AtomicU8, AtomicI8],
    "16" => [AtomicU16, AtomicI16],
    "32" => [AtomicU32, AtomicI32],
    "64" => [AtomicU64, AtomicI64],
    "ptr" => [AtomicUsize, AtomicIsize]
);
#[cfg(target_has_atomic = "ptr")]
// SAFETY: see the family comment above.
unsafe impl<T> Zeroable for core::sync::atomic::AtomicPtr<T> {}

// The x86 SIMD vectors: a fixed number of integer or float lanes packed
// without padding, so any bits are a vector of numbers and zero bytes are
// every lane 0. The types exist whatever target features are enabled; only
// the instructions that use them need the features.
#[cfg(any(target_arch = "x86", target_arch = "x86_64"))]
macro_rules! simd_vectors {
    ($($vector:ident),*) => {$(
        // SAFETY: see the family comment above.
        unsafe impl Zeroable for simd::$vector {}
        // SAFETY: see the family comment above.
        unsafe impl Pod for simd::$vector {}
    )*};
}
#[cfg(target_arch = "x86")]
use core::arch::x86 as simd;
#[cfg(target_arch = "x86_64")]
use core::arch::x86_64 as simd;
#[cfg(any(target_arch = "x86", target_arch = "x86_64"))]
simd_vectors!(__m128, __m128i, __m128d, __m256, __m256i, __m256d);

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
// `Pod` (through `PodInOption`). The unsigned ones are also `Contiguous` from
// 1 up.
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
        unsafe impl ZeroableInOption for $nz {}
        // SAFETY: see the family comment above.
        unsafe impl PodInOption for $nz {}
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

// Non-null pointers: for references, `NonNull` and boxes to sized types and
// for function pointers of every ABI, the language guarantees that zero bytes
// are `None` of their `Option`.
// SAFETY: see the family comment above.
unsafe impl<T> ZeroableInOption for &T {}
// SAFETY: see the family comment above.
unsafe impl<T> ZeroableInOption for &mut T {}
// SAFETY: see the family comment above.
unsafe impl<T> ZeroableInOption for NonNull<T> {}
#[cfg(feature = "alloc")]
// SAFETY: see the family comment above.
unsafe impl<T> ZeroableInOption for alloc::boxed::Box<T> {}

// One macro call per ABI and arity, counting the arguments down from 12;
// `extern "Rust"` is the plain `fn`. Only `extern "C"` allows variadics.
macro_rules! fn_pointers {
    ($abi:literal; $($arg:ident)*) => {
        // SAFETY: see the family comment above.
        unsafe impl<R, $($arg),*> ZeroableInOption for extern $abi fn($($arg),*) -> R {}
        // SAFETY: see the family comment above.
        unsafe impl<R, $($arg),*> ZeroableInOption for unsafe extern $abi fn($($arg),*) -> R {}
    };
}
macro_rules! fn_pointers_of_every_abi {
    ($($arg:ident)*) => {
        fn_pointers!("Rust"; $($arg)*);
        fn_pointers!("C"; $($arg)*);
        fn_pointers!("C-unwind"; $($arg)*);
        fn_pointers!("system"; $($arg)*);
        fn_pointers!("system-unwind"; $($arg)*);
    };
}
macro_rules! variadic_fn_pointers {
    ($($arg:ident)+) => {
        // SAFETY: see the family comment above.
        unsafe impl<R, $($arg),*> ZeroableInOption for extern "C" fn($($arg),*, ...) -> R {}
        // SAFETY: see the family comment above.
        unsafe impl<R, $($arg),*> ZeroableInOption for unsafe extern "C" fn($($arg),*, ...) -> R {}
    };
}
macro_rules! fn_pointers_up_to {
    () => {
        fn_pointers_of_every_abi!();
    };
    ($first:ident $($rest:ident)*) => {
        fn_pointers_of_every_abi!($first $($rest)*);
        variadic_fn_pointers!($first $($rest)*);
        fn_pointers_up_to!($($rest)*);
    };
}
fn_pointers_up_to!(A B C D E F G H I J K L);
