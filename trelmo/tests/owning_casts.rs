// Run-time tests of the owning casts of `allocation`: each container on a
// table of accepted and refused casts (sizes, alignments in both directions,
// slop in the length and in the capacity, zero-sized types, empty inputs),
// with the allocation kept and freed with its own layout, every refused
// input given back untouched, and reference counts shared.
#![cfg(feature = "alloc")]

mod tracking_allocator;

use std::any::Any;
use std::mem::{align_of_val, size_of, size_of_val};
use std::ops::Deref;
use std::panic::{catch_unwind, AssertUnwindSafe};
use std::rc::Rc;
use std::sync::Arc;

use tracking_allocator::{mismatched_frees, Counts};
use trelmo::allocation;
use trelmo::PodCastError::{
    self, AlignmentMismatch, OutputSliceWouldHaveSlop as Slop, SizeMismatch,
};
use trelmo::{AnyBitPattern, NoUninit, Pod};

fn panic_message(f: impl FnOnce()) -> String {
    let payload: Box<dyn Any + Send> =
        catch_unwind(AssertUnwindSafe(f)).expect_err("the call should panic");
    match payload.downcast::<String>() {
        Ok(message) => *message,
        Err(_) => panic!("a panic without a formatted message"),
    }
}

/// `len` values of `T` whose bytes count 1, 2, 3, ..., so that every byte
/// tells where it came from.
fn patterned<T: Pod>(len: usize) -> Vec<T> {
    let mut values = vec![T::zeroed(); len];
    if let Ok(bytes) = trelmo::try_cast_slice_mut::<T, u8>(&mut values) {
        for (i, b) in bytes.iter_mut().enumerate() {
            *b = i as u8 + 1;
        }
    }
    values
}

fn bytes<T: NoUninit>(values: &[T]) -> Vec<u8> {
    trelmo::try_cast_slice::<T, u8>(values)
        .map(<[u8]>::to_vec)
        .unwrap_or_default()
}

fn address<T: ?Sized>(value: &T) -> usize {
    (value as *const T).cast::<u8>() as usize
}

/// What `f` returns, and what it asked of the allocator.
fn measured<T>(f: impl FnOnce() -> T) -> (T, Counts) {
    let before = tracking_allocator::counts();
    let result = f();
    (result, Counts::since(before))
}

/// How many blocks `f` frees.
fn frees(f: impl FnOnce()) -> usize {
    measured(f).1.frees
}

/// Checks that the panicking form `function` refuses with `err`'s message.
fn check_panics(function: &str, err: PodCastError, cast: impl FnOnce()) {
    let message = panic_message(cast);
    let start = format!("trelmo::allocation::{function}::<");
    assert!(message.starts_with(&start), "{message:?}");
    assert!(message.contains(&err.to_string()), "{message:?}");
}

/// Runs `try_cast` on `input` and checks what every owning cast keeps: it
/// neither allocates nor frees; the output holds the input's bytes, aligned,
/// at the input's address when the input owns memory; a refused input comes
/// back untouched.
fn check_owning<In, Out>(
    input: In,
    owns_memory: bool,
    try_cast: impl FnOnce(In) -> Result<Out, (PodCastError, In)>,
) -> Result<Out, (PodCastError, In)>
where
    In: Deref<Target: Values>,
    Out: Deref<Target: Values>,
{
    let (before, at) = (input.bytes(), address(&*input));
    let (result, counts) = measured(|| try_cast(input));
    assert_eq!(
        counts,
        Counts::default(),
        "the cast neither allocates nor frees"
    );
    match &result {
        Ok(output) => {
            assert_eq!(output.bytes(), before);
            assert_eq!(address(&**output) % align_of_val(&**output), 0, "aligned");
            if owns_memory {
                assert_eq!(address(&**output), at, "the allocation is kept");
            }
        }
        Err((_, input)) => assert_eq!((address(&**input), input.bytes()), (at, before)),
    }
    result
}

fn check_box<A: Pod, B: Pod>() -> Result<(), PodCastError> {
    let owns_memory = size_of::<A>() != 0;
    let input = Box::new(patterned::<A>(1)[0]);
    match check_owning(input, owns_memory, allocation::try_cast_box::<A, B>) {
        Ok(output) => {
            assert_eq!(frees(|| drop(output)), usize::from(owns_memory));
            drop(allocation::cast_box::<A, B>(Box::new(A::zeroed())));
            Ok(())
        }
        Err((err, input)) => {
            check_panics("cast_box", err, || {
                drop(allocation::cast_box::<A, B>(input))
            });
            Err(err)
        }
    }
}

#[test]
fn cast_box_needs_the_same_size_and_alignment() {
    type Check = fn() -> Result<(), PodCastError>;
    let cases: &[(&str, Check, Result<(), PodCastError>)] = &[
        ("same layout", check_box::<u32, f32>, Ok(())),
        ("split", check_box::<[u16; 4], [[u16; 2]; 2]>, Ok(())),
        ("larger", check_box::<u32, u64>, Err(SizeMismatch)),
        ("smaller", check_box::<u64, u32>, Err(SizeMismatch)),
        (
            "size before alignment",
            check_box::<u16, [u8; 4]>,
            Err(SizeMismatch),
        ),
        (
            "less aligned",
            check_box::<u32, [u8; 4]>,
            Err(AlignmentMismatch),
        ),
        (
            "more aligned",
            check_box::<[u8; 4], u32>,
            Err(AlignmentMismatch),
        ),
        (
            "more aligned, same size",
            check_box::<[u32; 2], u64>,
            Err(AlignmentMismatch),
        ),
        (
            "zero-sized, nothing allocated",
            check_box::<(), [u64; 0]>,
            Ok(()),
        ),
        (
            "zero-sized, less aligned",
            check_box::<[u64; 0], ()>,
            Ok(()),
        ),
        (
            "zero-sized to sized",
            check_box::<(), u8>,
            Err(SizeMismatch),
        ),
    ];
    for (what, check, expected) in cases {
        assert_eq!(check(), *expected, "{what}");
    }
    assert_eq!(mismatched_frees(), 0);
}

/// The output's length and capacity, or the error, of `try_cast_vec` on a
/// vector of `len` values with room for `capacity`.
fn check_vec<A: Pod, B: Pod>(len: usize, capacity: usize) -> Result<(usize, usize), PodCastError> {
    let mut input = Vec::with_capacity(capacity);
    input.extend(patterned::<A>(len));
    let capacity = input.capacity();
    let owns_memory = capacity * size_of::<A>() != 0;
    match check_owning(input, owns_memory, allocation::try_cast_vec::<A, B>) {
        Ok(output) => {
            let lengths = (output.len(), output.capacity());
            assert_eq!(frees(|| drop(output)), usize::from(owns_memory));
            Ok(lengths)
        }
        Err((err, input)) => {
            assert_eq!(input.capacity(), capacity);
            check_panics("cast_vec", err, || {
                drop(allocation::cast_vec::<A, B>(input))
            });
            Err(err)
        }
    }
}

#[test]
fn cast_vec_converts_length_and_capacity() {
    type Check = fn(usize, usize) -> Result<(usize, usize), PodCastError>;
    type Case = (
        &'static str,
        Check,
        usize,
        usize,
        Result<(usize, usize), PodCastError>,
    );
    // (what, check, length, capacity, expected length and capacity)
    let cases: &[Case] = &[
        ("same layout", check_vec::<u32, f32>, 3, 5, Ok((3, 5))),
        ("split", check_vec::<[u16; 2], u16>, 2, 3, Ok((4, 6))),
        ("joined", check_vec::<u16, [u16; 2]>, 4, 6, Ok((2, 3))),
        (
            "empty, spare room",
            check_vec::<u16, [u16; 2]>,
            0,
            2,
            Ok((0, 1)),
        ),
        ("length slop", check_vec::<u16, [u16; 2]>, 3, 4, Err(Slop)),
        ("capacity slop", check_vec::<u16, [u16; 2]>, 4, 5, Err(Slop)),
        ("odd sizes", check_vec::<[u8; 3], [u8; 2]>, 2, 4, Ok((3, 6))),
        (
            "less aligned",
            check_vec::<u32, [u8; 4]>,
            2,
            2,
            Err(AlignmentMismatch),
        ),
        (
            "more aligned",
            check_vec::<[u8; 4], u32>,
            2,
            2,
            Err(AlignmentMismatch),
        ),
        (
            "empty, allocated",
            check_vec::<u8, u32>,
            0,
            8,
            Err(AlignmentMismatch),
        ),
        ("nothing allocated", check_vec::<u8, u32>, 0, 0, Ok((0, 0))),
        (
            "zero-sized",
            check_vec::<(), [u64; 0]>,
            5,
            0,
            Ok((5, usize::MAX)),
        ),
        (
            "zero-sized to sized",
            check_vec::<(), u8>,
            3,
            0,
            Err(SizeMismatch),
        ),
        (
            "sized to zero-sized",
            check_vec::<u8, ()>,
            0,
            0,
            Err(SizeMismatch),
        ),
    ];
    for (what, check, len, capacity, expected) in cases {
        assert_eq!(check(*len, *capacity), *expected, "{what}");
    }
    assert_eq!(mismatched_frees(), 0);
}

/// The output's length, or the error, of `try_cast_slice_box` on a boxed
/// slice of `len` values.
fn check_slice_box<A: Pod, B: Pod>(len: usize) -> Result<usize, PodCastError> {
    let input = patterned::<A>(len).into_boxed_slice();
    let owns_memory = size_of_val(&*input) != 0;
    match check_owning(input, owns_memory, allocation::try_cast_slice_box::<A, B>) {
        Ok(output) => {
            let len = output.len();
            assert_eq!(frees(|| drop(output)), usize::from(owns_memory));
            Ok(len)
        }
        Err((err, input)) => {
            let cast = || drop(allocation::cast_slice_box::<A, B>(input));
            check_panics("cast_slice_box", err, cast);
            Err(err)
        }
    }
}

#[test]
fn cast_slice_box_converts_the_length() {
    type Check = fn(usize) -> Result<usize, PodCastError>;
    let cases: &[(&str, Check, usize, Result<usize, PodCastError>)] = &[
        ("joined", check_slice_box::<u16, [u16; 2]>, 4, Ok(2)),
        ("split", check_slice_box::<[u32; 3], u32>, 2, Ok(6)),
        ("slop", check_slice_box::<u16, [u16; 2]>, 3, Err(Slop)),
        ("empty", check_slice_box::<u16, [u16; 2]>, 0, Ok(0)),
        (
            "empty, nothing allocated",
            check_slice_box::<u8, u32>,
            0,
            Ok(0),
        ),
        (
            "more aligned",
            check_slice_box::<u8, u32>,
            4,
            Err(AlignmentMismatch),
        ),
        (
            "less aligned",
            check_slice_box::<u32, u8>,
            2,
            Err(AlignmentMismatch),
        ),
        ("zero-sized", check_slice_box::<(), [u64; 0]>, 3, Ok(3)),
        (
            "zero-sized to sized",
            check_slice_box::<(), u8>,
            3,
            Err(SizeMismatch),
        ),
    ];
    for (what, check, len, expected) in cases {
        assert_eq!(check(*len), *expected, "{what}");
    }
    assert_eq!(mismatched_frees(), 0);
}

/// The outcome of a cast from `P::To<A>` to `P::To<B>`.
type Cast<P, A, B> = Result<<P as Shared>::To<B>, (PodCastError, <P as Shared>::To<A>)>;

/// `Rc` and `Arc`, so that one table serves both.
trait Shared {
    type To<T: ?Sized>: Deref<Target = T> + Clone;
    const NAME: &'static str;

    fn new<T>(values: Vec<T>) -> Self::To<[T]>;
    fn value<T: Copy>(value: T) -> Self::To<T>;
    fn strong_count<T: ?Sized>(this: &Self::To<T>) -> usize;
    fn try_cast<A: NoUninit, B: AnyBitPattern>(this: Self::To<A>) -> Cast<Self, A, B>;
    fn cast<A: NoUninit, B: AnyBitPattern>(this: Self::To<A>) -> Self::To<B>;
    fn try_cast_slice<A: NoUninit, B: AnyBitPattern>(this: Self::To<[A]>) -> Cast<Self, [A], [B]>;
    fn cast_slice<A: NoUninit, B: AnyBitPattern>(this: Self::To<[A]>) -> Self::To<[B]>;
}

/// One `Shared` impl: its pointer type and the four casts of it.
macro_rules! shared_kind {
    ($kind:ident, $pointer:ident, $name:literal, $try_cast:ident, $cast:ident,
     $try_cast_slice:ident, $cast_slice:ident) => {
        struct $kind;

        impl Shared for $kind {
            type To<T: ?Sized> = $pointer<T>;
            const NAME: &'static str = $name;

            fn new<T>(values: Vec<T>) -> $pointer<[T]> {
                values.into()
            }
            fn value<T: Copy>(value: T) -> $pointer<T> {
                $pointer::new(value)
            }
            fn strong_count<T: ?Sized>(this: &$pointer<T>) -> usize {
                $pointer::strong_count(this)
            }
            fn try_cast<A: NoUninit, B: AnyBitPattern>(this: $pointer<A>) -> Cast<Self, A, B> {
                allocation::$try_cast(this)
            }
            fn cast<A: NoUninit, B: AnyBitPattern>(this: $pointer<A>) -> $pointer<B> {
                allocation::$cast(this)
            }
            fn try_cast_slice<A: NoUninit, B: AnyBitPattern>(
                this: $pointer<[A]>,
            ) -> Cast<Self, [A], [B]> {
                allocation::$try_cast_slice(this)
            }
            fn cast_slice<A: NoUninit, B: AnyBitPattern>(this: $pointer<[A]>) -> $pointer<[B]> {
                allocation::$cast_slice(this)
            }
        }
    };
}

shared_kind!(
    RcKind,
    Rc,
    "rc",
    try_cast_rc,
    cast_rc,
    try_cast_slice_rc,
    cast_slice_rc
);
shared_kind!(
    ArcKind,
    Arc,
    "arc",
    try_cast_arc,
    cast_arc,
    try_cast_slice_arc,
    cast_slice_arc
);

/// A value or a slice, seen as its bytes and as a count of values.
trait Values {
    fn bytes(&self) -> Vec<u8>;
    fn count(&self) -> usize;
}

impl<T: NoUninit> Values for T {
    fn bytes(&self) -> Vec<u8> {
        bytes(std::slice::from_ref(self))
    }
    fn count(&self) -> usize {
        1
    }
}

impl<T: NoUninit> Values for [T] {
    fn bytes(&self) -> Vec<u8> {
        bytes(self)
    }
    fn count(&self) -> usize {
        self.len()
    }
}

/// The output's count of values, or the error, of `try_cast` on the shared
/// `input`. A clone of the input lives until the output has been checked,
/// and the output then frees the allocation.
fn check_shared<P: Shared, A: Values + ?Sized, B: Values + ?Sized>(
    input: P::To<A>,
    try_cast: fn(P::To<A>) -> Cast<P, A, B>,
) -> Result<usize, PodCastError> {
    let keep = P::To::clone(&input);
    match check_owning(input, true, try_cast) {
        Ok(output) => {
            assert_eq!((P::strong_count(&output), P::strong_count(&keep)), (2, 2));
            drop(keep);
            assert_eq!(P::strong_count(&output), 1);
            let count = output.count();
            assert_eq!(frees(|| drop(output)), 1);
            Ok(count)
        }
        Err((err, input)) => {
            assert_eq!(P::strong_count(&input), 2);
            drop(keep);
            assert_eq!(frees(|| drop(input)), 1);
            Err(err)
        }
    }
}

fn shared_value<P: Shared, A: Pod, B: Pod>() -> Result<usize, PodCastError> {
    let result = check_shared::<P, A, B>(P::value(patterned::<A>(1)[0]), P::try_cast::<A, B>);
    let cast = || drop(P::cast::<A, B>(P::value(A::zeroed())));
    match result {
        Ok(_) => cast(),
        Err(err) => check_panics(&format!("cast_{}", P::NAME), err, cast),
    }
    result
}

fn shared_slice<P: Shared, A: Pod, B: Pod>(len: usize) -> Result<usize, PodCastError> {
    let input = P::new(patterned::<A>(len));
    let result = check_shared::<P, [A], [B]>(input, P::try_cast_slice::<A, B>);
    let cast = || drop(P::cast_slice::<A, B>(P::new(patterned::<A>(len))));
    match result {
        Ok(_) => cast(),
        Err(err) => check_panics(&format!("cast_slice_{}", P::NAME), err, cast),
    }
    result
}

/// The cases of `Rc` and of `Arc`: the reference counts always take memory,
/// so alignments must be equal even for zero-sized types and empty slices.
fn shared_casts_keep_the_allocation_and_its_counts<P: Shared>() {
    type ValueCheck = fn() -> Result<usize, PodCastError>;
    let values: &[(&str, ValueCheck, Result<usize, PodCastError>)] = &[
        ("same layout", shared_value::<P, u32, f32>, Ok(1)),
        ("split", shared_value::<P, [u8; 4], [[u8; 2]; 2]>, Ok(1)),
        ("larger", shared_value::<P, u32, u64>, Err(SizeMismatch)),
        ("smaller", shared_value::<P, u64, u32>, Err(SizeMismatch)),
        (
            "less aligned",
            shared_value::<P, u32, [u8; 4]>,
            Err(AlignmentMismatch),
        ),
        (
            "more aligned",
            shared_value::<P, [u8; 4], u32>,
            Err(AlignmentMismatch),
        ),
        ("zero-sized", shared_value::<P, (), [u8; 0]>, Ok(1)),
        (
            "zero-sized, aligned",
            shared_value::<P, (), [u64; 0]>,
            Err(AlignmentMismatch),
        ),
        (
            "zero-sized to sized",
            shared_value::<P, (), u8>,
            Err(SizeMismatch),
        ),
    ];
    for (what, check, expected) in values {
        assert_eq!(check(), *expected, "{} value, {what}", P::NAME);
    }

    type SliceCheck = fn(usize) -> Result<usize, PodCastError>;
    let slices: &[(&str, SliceCheck, usize, Result<usize, PodCastError>)] = &[
        ("joined", shared_slice::<P, i16, [i16; 2]>, 4, Ok(2)),
        ("split", shared_slice::<P, [u32; 2], u32>, 3, Ok(6)),
        ("slop", shared_slice::<P, i16, [i16; 2]>, 3, Err(Slop)),
        ("empty", shared_slice::<P, u32, f32>, 0, Ok(0)),
        (
            "empty, more aligned",
            shared_slice::<P, u8, u32>,
            0,
            Err(AlignmentMismatch),
        ),
        (
            "less aligned",
            shared_slice::<P, u32, u8>,
            2,
            Err(AlignmentMismatch),
        ),
        ("zero-sized", shared_slice::<P, (), [u8; 0]>, 3, Ok(3)),
        (
            "zero-sized, aligned",
            shared_slice::<P, (), [u64; 0]>,
            3,
            Err(AlignmentMismatch),
        ),
        (
            "zero-sized to sized",
            shared_slice::<P, (), u8>,
            3,
            Err(SizeMismatch),
        ),
    ];
    for (what, check, len, expected) in slices {
        assert_eq!(check(*len), *expected, "{} slice, {what}", P::NAME);
    }
    assert_eq!(mismatched_frees(), 0);
}

#[test]
fn rc_casts_keep_the_allocation_and_its_counts() {
    shared_casts_keep_the_allocation_and_its_counts::<RcKind>();
}

#[test]
fn arc_casts_keep_the_allocation_and_its_counts() {
    shared_casts_keep_the_allocation_and_its_counts::<ArcKind>();
}
