// Run-time tests of the traits' provided methods and of the impls for the
// core types, with hand-written impls where a user type is needed.

use std::cell::{Cell, UnsafeCell};
use std::cmp::Reverse;
use std::marker::{PhantomData, PhantomPinned};
use std::mem::{size_of, ManuallyDrop, MaybeUninit};
use std::num::{NonZeroI32, NonZeroU16, NonZeroU32, NonZeroU64, NonZeroU8, Wrapping};
use std::sync::atomic::{AtomicBool, AtomicI64, AtomicPtr, AtomicU32, AtomicUsize, Ordering};

use trelmo::derive::EnumTagIntegerBytes;
use trelmo::{
    AnyBitPattern, CheckedBitPattern, Contiguous, NoUninit, Pod, PodInOption, TransparentWrapper,
    Zeroable, ZeroableInOption,
};

#[derive(Debug, PartialEq)]
#[repr(transparent)]
struct Meters(f64);

// SAFETY: `#[repr(transparent)]` around an `f64`; every `f64` is a `Meters`.
unsafe impl TransparentWrapper<f64> for Meters {}

#[derive(Debug, PartialEq)]
#[repr(transparent)]
struct Name(str);

// SAFETY: `#[repr(transparent)]` around a `str`; every `str` is a `Name`.
unsafe impl TransparentWrapper<str> for Name {}

/// Counts its drops, to show that wrapping and peeling move the value
/// without dropping it.
struct Counted<'a>(&'a Cell<u32>);

impl Drop for Counted<'_> {
    fn drop(&mut self) {
        self.0.set(self.0.get() + 1);
    }
}

#[repr(transparent)]
struct Guard<'a>(Counted<'a>);

// SAFETY: `#[repr(transparent)]` around a `Counted`, with no invariant of its
// own.
unsafe impl<'a> TransparentWrapper<Counted<'a>> for Guard<'a> {}

#[test]
fn transparent_wrapper_by_value_reference_and_slice() {
    assert_eq!(Meters::wrap(1.5), Meters(1.5));
    assert_eq!(Meters::peel(Meters(2.5)), 2.5);

    let mut x = 1.0;
    assert_eq!(Meters::wrap_ref(&x), &Meters(1.0));
    Meters::wrap_mut(&mut x).0 = 3.0;
    assert_eq!(x, 3.0);
    let mut m = Meters(4.0);
    assert_eq!(*Meters::peel_ref(&m), 4.0);
    *Meters::peel_mut(&mut m) += 1.0;
    assert_eq!(m, Meters(5.0));

    let mut xs = [1.0, 2.0, 3.0];
    let wrapped = Meters::wrap_slice(&xs);
    assert_eq!(
        (wrapped.len(), wrapped.as_ptr().cast::<f64>()),
        (3, xs.as_ptr())
    );
    assert_eq!(wrapped[2], Meters(3.0));
    Meters::wrap_slice_mut(&mut xs)[0].0 = 9.0;
    assert_eq!(xs[0], 9.0);
    let mut ms = [Meters(1.0), Meters(2.0)];
    assert_eq!(Meters::peel_slice(&ms), [1.0, 2.0]);
    Meters::peel_slice_mut(&mut ms)[1] = 7.0;
    assert_eq!(ms[1], Meters(7.0));
    assert!(Meters::wrap_slice(&[]).is_empty());
}

#[test]
fn transparent_wrapper_of_an_unsized_type_keeps_the_metadata() {
    let name: &Name = Name::wrap_ref("ada");
    assert_eq!(&name.0, "ada");
    assert_eq!(Name::peel_ref(name).len(), 3);

    let mut text = String::from("grace");
    Name::wrap_mut(text.as_mut_str()).0.make_ascii_uppercase();
    assert_eq!(text, "GRACE");
    let name: &mut Name = Name::wrap_mut(text.as_mut_str());
    assert_eq!(Name::peel_mut(name), "GRACE");
}

#[test]
fn transparent_wrapper_moves_without_dropping() {
    let drops = Cell::new(0);
    let guard = Guard::wrap(Counted(&drops));
    assert_eq!(drops.get(), 0, "wrapping moves the value in");
    let counted = Guard::peel(guard);
    assert_eq!(drops.get(), 0, "peeling moves the value out");
    drop(counted);
    assert_eq!(drops.get(), 1, "the value is dropped exactly once");
}

#[test]
fn transparent_wrapper_impls_of_the_core_wrappers() {
    let xs = [1u32, 2];
    let wrapped: &[Wrapping<u32>] = Wrapping::wrap_slice(&xs);
    assert_eq!(wrapped[1] + Wrapping(u32::MAX), Wrapping(1));
    let mut s = String::from("kept");
    let md: &mut ManuallyDrop<String> = ManuallyDrop::wrap_mut(&mut s);
    md.push('!');
    assert_eq!(s, "kept!");
}

// Most variants are only ever made by `from_integer`.
#[allow(dead_code)]
#[derive(Clone, Copy, Debug, PartialEq)]
#[repr(u8)]
enum Weekday {
    Mon = 1,
    Tue,
    Wed,
    Thu,
    Fri,
    Sat,
    Sun,
}

// SAFETY: `#[repr(u8)]` with the discriminants 1 to 7.
unsafe impl Contiguous for Weekday {
    type Int = u8;
    const MAX_VALUE: u8 = 7;
    const MIN_VALUE: u8 = 1;
}

#[derive(Clone, Copy, Debug, PartialEq)]
#[repr(i16)]
enum Balance {
    Left = -1,
    Center,
    Right,
}

// SAFETY: `#[repr(i16)]` with the discriminants -1, 0 and 1.
unsafe impl Contiguous for Balance {
    type Int = i16;
    const MAX_VALUE: i16 = 1;
    const MIN_VALUE: i16 = -1;
}

#[test]
fn contiguous_provided_methods_accept_exactly_the_range() {
    for n in 0..=u8::MAX {
        let day = Weekday::from_integer(n);
        assert_eq!(day.is_some(), (1..=7).contains(&n), "{n}");
        if let Some(day) = day {
            assert_eq!(day.into_integer(), n);
        }
    }
    assert_eq!(Weekday::from_integer(3), Some(Weekday::Wed));
    assert_eq!(Weekday::Sun.into_integer(), 7);

    let balances: Vec<_> = (-3..=3).map(Balance::from_integer).collect();
    use Balance::*;
    let expected = [
        None,
        None,
        Some(Left),
        Some(Center),
        Some(Right),
        None,
        None,
    ];
    assert_eq!(balances, expected);
    assert_eq!(Left.into_integer(), -1);
}

#[test]
fn contiguous_impls_of_the_core_types() {
    assert_eq!(bool::from_integer(0), Some(false));
    assert_eq!(bool::from_integer(1), Some(true));
    assert_eq!(bool::from_integer(2), None);
    assert_eq!(true.into_integer(), 1);
    assert_eq!(NonZeroU8::from_integer(0), None);
    assert_eq!(NonZeroU8::from_integer(255), NonZeroU8::new(255));
    assert_eq!(NonZeroU16::new(300).unwrap().into_integer(), 300);
    assert_eq!(i8::from_integer(-128), Some(-128));
    assert_eq!((u64::MIN_VALUE, u64::MAX_VALUE), (0, u64::MAX));
}

#[test]
fn checked_bit_pattern_impls_of_the_core_types() {
    for b in 0..=u8::MAX {
        assert_eq!(bool::is_valid_bit_pattern(&b), b <= 1, "{b}");
        assert_eq!(NonZeroU8::is_valid_bit_pattern(&b), b != 0, "{b}");
    }
    // (bits, valid as a char): the ends of the surrogate range and of Unicode.
    let chars = [
        (0, true),
        (0xD7FF, true),
        (0xD800, false),
        (0xDFFF, false),
        (0xE000, true),
        (0x10_FFFF, true),
        (0x11_0000, false),
        (u32::MAX, false),
    ];
    for (bits, valid) in chars {
        assert_eq!(char::is_valid_bit_pattern(&bits), valid, "{bits:#x}");
    }
    assert!(!NonZeroI32::is_valid_bit_pattern(&0));
    assert!(NonZeroI32::is_valid_bit_pattern(&-1));
    // Every `AnyBitPattern` type is its own, always valid, bits type.
    assert!(<u32 as CheckedBitPattern>::is_valid_bit_pattern(&u32::MAX));
    assert!(<MaybeUninit<u8> as CheckedBitPattern>::is_valid_bit_pattern(&MaybeUninit::uninit()));
}

#[test]
fn zeroed_values_of_the_core_types() {
    assert_eq!(trelmo::zeroed::<[i16; 3]>(), [0; 3]);
    assert_eq!(f64::zeroed().to_bits(), 0.0f64.to_bits());
    assert!(!bool::zeroed());
    assert_eq!(char::zeroed(), '\0');
    assert_eq!(*ManuallyDrop::<u32>::zeroed(), 0);
    assert_eq!(Wrapping::<u8>::zeroed(), Wrapping(0));
    assert!(<*const u8>::zeroed().is_null());
    let raw_slice = <*mut [u32]>::zeroed();
    assert!(raw_slice.is_null());
    assert_eq!(raw_slice.len(), 0);
    assert!(Option::<&u8>::zeroed().is_none());
    assert!(Option::<&mut String>::zeroed().is_none());
    assert!(Option::<std::ptr::NonNull<u64>>::zeroed().is_none());
    assert!(Option::<fn(u8, u16) -> u32>::zeroed().is_none());
    assert!(Option::<unsafe extern "C" fn()>::zeroed().is_none());
    assert!(Option::<extern "system" fn(u8) -> u8>::zeroed().is_none());
    assert!(Option::<unsafe extern "C-unwind" fn(u64, *const u8)>::zeroed().is_none());
    assert!(Option::<unsafe extern "C" fn(i32, ...) -> i32>::zeroed().is_none());
    type Twelve = fn(u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8) -> u8;
    assert!(Option::<Twelve>::zeroed().is_none());
    #[cfg(feature = "alloc")]
    assert!(Option::<Box<[u8; 4]>>::zeroed().is_none());
    let _: PhantomData<str> = Zeroable::zeroed();
    let _: MaybeUninit<String> = Zeroable::zeroed();
    let _: PhantomPinned = Zeroable::zeroed();

    assert!(!AtomicBool::zeroed().load(Ordering::Relaxed));
    assert_eq!(AtomicU32::zeroed().load(Ordering::Relaxed), 0);
    assert_eq!(AtomicI64::zeroed().load(Ordering::Relaxed), 0);
    assert_eq!(AtomicUsize::zeroed().load(Ordering::Relaxed), 0);
    assert!(AtomicPtr::<String>::zeroed()
        .load(Ordering::Relaxed)
        .is_null());
    assert_eq!(Cell::<[u16; 2]>::zeroed().get(), [0; 2]);
    assert_eq!(UnsafeCell::<i8>::zeroed().into_inner(), 0);
    assert_eq!(Reverse::<u64>::zeroed(), Reverse(0));
}

/// A handle that is never 0, so that `Option<Handle>` uses 0 for `None`.
#[derive(Clone, Copy, Debug, PartialEq)]
#[repr(transparent)]
struct Handle(NonZeroU32);

// SAFETY: `#[repr(transparent)]` around a `NonZeroU32`, for which zero bytes
// are `None` of the `Option` and every other bit pattern is `Some`.
unsafe impl ZeroableInOption for Handle {}
// SAFETY: as above; a `NonZeroU32` has no padding, pointers or interior
// mutability.
unsafe impl PodInOption for Handle {}

#[test]
fn user_types_in_option() {
    assert_eq!(Option::<Handle>::zeroed(), None);
    let handles: [Option<Handle>; 2] = trelmo::cast([0u32, 7]);
    assert_eq!(handles, [None, NonZeroU32::new(7).map(Handle)]);
    assert_eq!(trelmo::bytes_of(&handles[1]), 7u32.to_ne_bytes());
}

/// The size and signedness of the tag integer named for `[u8; N]`.
fn tag_integer<const N: usize>() -> (usize, bool)
where
    [u8; N]: EnumTagIntegerBytes + NoUninit,
{
    type Int<const N: usize> = <[u8; N] as EnumTagIntegerBytes>::Integer;
    let all_ones: Int<N> = trelmo::cast([0xff; N]);
    (size_of::<Int<N>>(), all_ones < Int::<N>::zeroed())
}

#[test]
fn enum_tag_integers_are_signed_and_of_the_array_size() {
    let tags = [
        tag_integer::<1>(),
        tag_integer::<2>(),
        tag_integer::<4>(),
        tag_integer::<8>(),
        tag_integer::<16>(),
    ];
    assert_eq!(
        tags,
        [(1, true), (2, true), (4, true), (8, true), (16, true)]
    );
}

#[test]
fn option_of_non_zero_is_pod_with_zero_as_none() {
    assert_eq!(trelmo::cast::<u32, Option<NonZeroU32>>(0), None);
    assert_eq!(
        trelmo::cast::<u32, Option<NonZeroU32>>(5),
        NonZeroU32::new(5)
    );
    assert_eq!(trelmo::bytes_of(&NonZeroU32::new(1)), 1u32.to_ne_bytes());
    assert_eq!(Option::<NonZeroU8>::zeroed(), None);
}

fn is_pod<T: Pod>() {}
fn is_any_bit_pattern<T: AnyBitPattern>() {}
fn is_no_uninit<T: NoUninit>() {}
fn is_checked_bit_pattern<T: CheckedBitPattern>() {}

#[test]
fn the_core_impls_exist() {
    // Pod, and through it AnyBitPattern, NoUninit and CheckedBitPattern.
    is_pod::<[f64; 7]>();
    is_pod::<()>();
    is_pod::<PhantomData<str>>();
    is_pod::<Wrapping<i128>>();
    is_pod::<std::num::Saturating<u8>>();
    is_pod::<ManuallyDrop<[u16; 2]>>();
    is_pod::<Option<NonZeroU16>>();
    is_pod::<Option<NonZeroU64>>();
    is_pod::<Reverse<[u8; 3]>>();
    is_pod::<PhantomPinned>();
    is_checked_bit_pattern::<[[u8; 2]; 3]>();
    is_any_bit_pattern::<MaybeUninit<[u32; 4]>>();
    is_no_uninit::<bool>();
    is_no_uninit::<char>();
    is_no_uninit::<NonZeroI32>();
    is_checked_bit_pattern::<NonZeroI32>();
}

#[cfg(any(target_arch = "x86", target_arch = "x86_64"))]
#[test]
fn simd_vectors_are_pod() {
    #[cfg(target_arch = "x86")]
    use std::arch::x86::{__m128, __m128d, __m128i, __m256, __m256d, __m256i};
    #[cfg(target_arch = "x86_64")]
    use std::arch::x86_64::{__m128, __m128d, __m128i, __m256, __m256d, __m256i};

    is_pod::<__m128>();
    is_pod::<__m128d>();
    is_pod::<__m256>();
    is_pod::<__m256i>();
    is_pod::<__m256d>();
    let lanes: [u32; 4] = trelmo::cast(trelmo::cast::<[u32; 4], __m128i>([1, 2, 3, 4]));
    assert_eq!(lanes, [1, 2, 3, 4]);
    let zero: [f64; 4] = trelmo::cast(trelmo::zeroed::<__m256d>());
    assert_eq!(zero, [0.0; 4]);
}
