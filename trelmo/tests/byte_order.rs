//! The byte-order numbers: one table of the ten types in both orders, each
//! row run through the same checks (round trips at the edges compared by
//! bits, the byte layout against the standard `to_be_bytes`/`to_le_bytes`,
//! views at odd offsets of a buffer, too short and too long buffers,
//! comparisons and formatting against the native type's), then what the
//! integers add, constant evaluation, the orders themselves, and the derives
//! on structs of these numbers.

use std::collections::hash_map::DefaultHasher;
use std::fmt::{Debug, Display};
use std::hash::{Hash, Hasher};
use std::mem::{align_of, size_of};

use trelmo::byte_order::{
    BigEndian, ByteOrder, LittleEndian, NativeEndian, NetworkEndian, BE, F32, F64, I128, I16, I32,
    I64, LE, U128, U16, U32, U64,
};
use trelmo::PodCastError::SizeMismatch;
use trelmo::{checked, AnyBitPattern, CheckedBitPattern, NoUninit, Pod, Zeroable};

/// One row of the table: a number type in one order, with its native type
/// and what the standard library says its bytes are.
trait Row:
    Pod
    + AnyBitPattern
    + NoUninit
    + CheckedBitPattern
    + Default
    + Debug
    + Display
    + PartialEq
    + PartialEq<Self::Native>
    + PartialOrd
    + From<Self::Native>
    + Into<Self::Native>
    + Send
    + Sync
{
    type Native: Pod + Debug + Display + PartialOrd;
    /// Values at the edges of the native type, and one whose bytes all
    /// differ, so that a swapped pair of bytes shows.
    fn edges() -> Vec<Self::Native>;
    /// The value's bits, so that NaNs compare equal to themselves and
    /// `-0.0` differs from `0.0`.
    fn bits(value: Self::Native) -> u128;
    /// The value's bytes in the row's order, by the standard library.
    fn std_bytes(value: Self::Native) -> Vec<u8>;
    fn new(value: Self::Native) -> Self;
    fn get(self) -> Self::Native;
    fn set(&mut self, value: Self::Native);
    fn from_array(bytes: &[u8]) -> Self;
    fn to_vec(self) -> Vec<u8>;
    fn zero() -> Self;
}

// Bytes that all differ, cut to each type's width.
const DISTINCT: u128 = 0x0102_0304_0506_0708_090a_0b0c_0d0e_0f10;

macro_rules! row {
    ($name:ident, $native:ident, $order:ident, $to_bytes:ident, $bits:expr, $edges:expr) => {
        impl Row for $name<$order> {
            type Native = $native;
            fn edges() -> Vec<$native> {
                $edges.to_vec()
            }
            fn bits(value: $native) -> u128 {
                #[allow(clippy::redundant_closure_call)]
                ($bits)(value)
            }
            fn std_bytes(value: $native) -> Vec<u8> {
                value.$to_bytes().to_vec()
            }
            fn new(value: $native) -> Self {
                Self::new(value)
            }
            fn get(self) -> $native {
                self.get()
            }
            fn set(&mut self, value: $native) {
                self.set(value)
            }
            fn from_array(bytes: &[u8]) -> Self {
                Self::from_bytes(bytes.try_into().unwrap())
            }
            fn to_vec(self) -> Vec<u8> {
                self.to_bytes().to_vec()
            }
            fn zero() -> Self {
                Self::ZERO
            }
        }
    };
}

macro_rules! integer_rows {
    ($($name:ident $native:ident),*) => {$(
        row!($name, $native, BigEndian, to_be_bytes, |v: $native| v as u128, [
            <$native>::MIN, <$native>::MAX, 0, 1, (0 as $native).wrapping_sub(1),
            DISTINCT as $native,
        ]);
        row!($name, $native, LittleEndian, to_le_bytes, |v: $native| v as u128, [
            <$native>::MIN, <$native>::MAX, 0, 1, (0 as $native).wrapping_sub(1),
            DISTINCT as $native,
        ]);
        impl IntegerRow for $name<BigEndian> {}
        impl IntegerRow for $name<LittleEndian> {}
    )*};
}

macro_rules! float_rows {
    ($($name:ident $native:ident $bits:ident),*) => {$(
        row!($name, $native, BigEndian, to_be_bytes, |v: $native| v.to_bits() as u128,
            float_edges!($native $bits));
        row!($name, $native, LittleEndian, to_le_bytes, |v: $native| v.to_bits() as u128,
            float_edges!($native $bits));
    )*};
}

// Quiet and signalling NaNs with payloads, infinities, both zeros, the
// smallest subnormal and the extremes.
macro_rules! float_edges {
    ($native:ident $bits:ident) => {
        [
            <$native>::NAN,
            -<$native>::NAN,
            <$native>::from_bits(<$native>::NAN.to_bits() | 1),
            <$native>::from_bits(<$native>::INFINITY.to_bits() | 1),
            <$native>::INFINITY,
            <$native>::NEG_INFINITY,
            0.0,
            -0.0,
            <$native>::from_bits(1),
            <$native>::MIN_POSITIVE,
            <$native>::MIN,
            <$native>::MAX,
            -1.0,
            <$native>::from_bits(DISTINCT as $bits),
        ]
    };
}

/// The rows whose native type is an integer: totally ordered and hashable.
trait IntegerRow: Row + Eq + Ord + Hash + std::fmt::LowerHex + std::fmt::Binary
where
    Self::Native: Ord + Hash + std::fmt::LowerHex + std::fmt::Binary,
{
}

integer_rows!(U16 u16, U32 u32, U64 u64, U128 u128, I16 i16, I32 i32, I64 i64, I128 i128);
float_rows!(F32 f32 u32, F64 f64 u64);

/// Runs `$check` on every row.
macro_rules! each_row {
    ($check:ident) => {
        each_row!($check: U16, U32, U64, U128, I16, I32, I64, I128, F32, F64)
    };
    ($check:ident: $($name:ident),*) => {$(
        $check::<$name<BigEndian>>();
        $check::<$name<LittleEndian>>();
    )*};
}

macro_rules! each_integer_row {
    ($check:ident) => {
        each_row!($check: U16, U32, U64, U128, I16, I32, I64, I128)
    };
}

fn name<W>() -> &'static str {
    std::any::type_name::<W>()
}

/// A buffer of `len` filler bytes with `bytes` at `offset`.
fn buffer_with(bytes: &[u8], offset: usize, len: usize) -> Vec<u8> {
    let mut buffer = vec![0xa5; len];
    buffer[offset..offset + bytes.len()].copy_from_slice(bytes);
    buffer
}

fn round_trips_at_the_edges<W: Row>() {
    let row = name::<W>();
    assert_eq!(
        (size_of::<W>(), align_of::<W>()),
        (size_of::<W::Native>(), 1),
        "{row}"
    );
    for value in W::edges() {
        let bits = W::bits(value);
        let bytes = W::std_bytes(value);
        let number = W::new(value);
        // The layout: the bytes in memory are the standard library's.
        assert_eq!(number.to_vec(), bytes, "{row}: {value:?}");
        assert_eq!(trelmo::bytes_of(&number), &bytes[..], "{row}: {value:?}");
        assert_eq!(W::bits(number.get()), bits, "{row}: {value:?}");
        assert_eq!(
            W::bits(W::from_array(&bytes).get()),
            bits,
            "{row}: {value:?}"
        );
        assert_eq!(W::bits(W::from(value).into()), bits, "{row}: {value:?}");
        let mut set = W::default();
        set.set(value);
        assert_eq!(set.to_vec(), bytes, "{row}: {value:?}");
    }
    assert!(W::zero().to_vec().iter().all(|&b| b == 0), "{row}");
    assert_eq!(W::default().to_vec(), W::zero().to_vec(), "{row}");
    assert_eq!(W::zeroed().to_vec(), W::zero().to_vec(), "{row}");
}

fn reads_and_writes_in_place_at_any_offset<W: Row>() {
    let row = name::<W>();
    let n = size_of::<W>();
    for value in W::edges() {
        let bytes = W::std_bytes(value);
        for offset in [0, 1, 3, 5, 7] {
            let mut buffer = buffer_with(&bytes, offset, offset + n + 3);
            let view: &W = trelmo::from_bytes(&buffer[offset..offset + n]);
            assert_eq!(W::bits(view.get()), W::bits(value), "{row} at {offset}");
            let copied: W = trelmo::pod_read_unaligned(&buffer[offset..offset + n]);
            assert_eq!(copied.to_vec(), bytes, "{row} at {offset}");
            let checked: &W = checked::from_bytes(&buffer[offset..offset + n]);
            assert_eq!(checked.to_vec(), bytes, "{row} at {offset}");

            // Writing through the view changes its bytes and no others.
            let view: &mut W = trelmo::from_bytes_mut(&mut buffer[offset..offset + n]);
            view.set(W::edges()[0]);
            let expected = buffer_with(&W::std_bytes(W::edges()[0]), offset, offset + n + 3);
            assert_eq!(buffer, expected, "{row} at {offset}");
        }
        // Two numbers in a row, from an odd offset.
        let mut two = bytes.clone();
        two.extend_from_slice(&bytes);
        let buffer = buffer_with(&two, 1, 1 + 2 * n);
        let numbers: &[W] = trelmo::cast_slice(&buffer[1..]);
        assert_eq!(numbers.len(), 2, "{row}");
        assert!(numbers.iter().all(|x| x.to_vec() == bytes), "{row}");
    }
}

fn refuses_buffers_of_the_wrong_size<W: Row>() {
    let row = name::<W>();
    let n = size_of::<W>();
    let buffer = vec![0u8; n + 2];
    for len in [0, 1, n - 1, n + 1] {
        // From an odd offset too: the size is all that can be wrong.
        for offset in [0, 1] {
            let bytes = &buffer[offset..offset + len];
            assert_eq!(
                trelmo::try_from_bytes::<W>(bytes).err(),
                Some(SizeMismatch),
                "{row} {len}"
            );
            assert_eq!(
                trelmo::try_pod_read_unaligned::<W>(bytes).err(),
                Some(SizeMismatch),
                "{row}"
            );
            assert_eq!(
                checked::try_from_bytes::<W>(bytes).err(),
                Some(checked::CheckedCastError::PodCastError(SizeMismatch)),
                "{row} {len}"
            );
        }
    }
    let odd = vec![0u8; 2 * n + 1];
    assert!(trelmo::try_cast_slice::<u8, W>(&odd).is_err(), "{row}");
}

fn compares_and_formats_as_the_value<W: Row>() {
    let row = name::<W>();
    let edges = W::edges();
    for &a in &edges {
        let x = W::new(a);
        // Equal to the value it holds, unless that is a NaN.
        let reflexive = a.partial_cmp(&a).is_some();
        assert_eq!(x == a, reflexive, "{row}: {a:?}");
        assert_eq!(format!("{x:?}"), format!("{a:?}"), "{row}");
        assert_eq!(format!("{x}"), format!("{a}"), "{row}");
        assert_eq!(
            format!("{x:>50}|{x:<+50?}"),
            format!("{a:>50}|{a:<+50?}"),
            "{row}"
        );
        for &b in &edges {
            let y = W::new(b);
            assert_eq!(x == y, a == b, "{row}: {a:?} == {b:?}");
            assert_eq!(
                x.partial_cmp(&y),
                a.partial_cmp(&b),
                "{row}: {a:?} <=> {b:?}"
            );
        }
    }
}

fn hash<T: Hash>(value: T) -> u64 {
    let mut hasher = DefaultHasher::new();
    value.hash(&mut hasher);
    hasher.finish()
}

fn integers_order_and_hash_as_the_value<W: IntegerRow>()
where
    W::Native: Ord + Hash + std::fmt::LowerHex + std::fmt::Binary,
{
    let row = name::<W>();
    let edges = W::edges();
    for &a in &edges {
        let x = W::new(a);
        assert_eq!(hash(x), hash(a), "{row}: {a:?}");
        assert_eq!(format!("{x:#x}|{x:b}"), format!("{a:#x}|{a:b}"), "{row}");
        for &b in &edges {
            assert_eq!(x.cmp(&W::new(b)), a.cmp(&b), "{row}: {a:?} <=> {b:?}");
        }
    }
    let mut sorted: Vec<W> = edges.iter().map(|&v| W::new(v)).collect();
    sorted.sort();
    let mut expected = edges.clone();
    expected.sort();
    assert!(sorted.iter().zip(&expected).all(|(x, &v)| *x == v), "{row}");
}

#[test]
fn each_number_in_each_order() {
    each_row!(round_trips_at_the_edges);
    each_row!(reads_and_writes_in_place_at_any_offset);
    each_row!(refuses_buffers_of_the_wrong_size);
    each_row!(compares_and_formats_as_the_value);
    each_integer_row!(integers_order_and_hash_as_the_value);
}

#[test]
fn floats_compare_as_the_native_floats() {
    assert_ne!(F32::<BE>::new(f32::NAN), F32::<BE>::new(f32::NAN));
    assert_eq!(F64::<LE>::new(0.0), F64::<LE>::new(-0.0));
    assert_ne!(
        F64::<LE>::new(0.0).to_bytes(),
        F64::<LE>::new(-0.0).to_bytes()
    );
    assert_eq!(F32::<BE>::new(f32::NAN).partial_cmp(&F32::new(1.0)), None);
    assert_eq!(
        format!("{:e}|{:E}", F64::<BE>::new(1500.0), F32::<LE>::new(0.25)),
        "1.5e3|2.5E-1"
    );
}

// Everything the numbers offer in constants, as the module promises.
const LENGTH: U32<BE> = U32::new(0x0102_0304);
const LENGTH_BYTES: [u8; 4] = LENGTH.to_bytes();
const SET: I16<LE> = {
    let mut value = I16::ZERO;
    value.set(-2);
    value
};
const RATIO: F64<BE> = F64::from_bytes(1.5f64.to_be_bytes());

#[test]
fn numbers_work_in_constants() {
    const { assert!(LENGTH.get() == 0x0102_0304) };
    const { assert!(SET.get() == -2) };
    const { assert!(RATIO.get() == 1.5) };
    assert_eq!(LENGTH_BYTES, [1, 2, 3, 4]);
    assert_eq!(SET.to_bytes(), [0xfe, 0xff]);
}

fn is_an_order<O: ByteOrder + Pod + Copy + Debug + Default + Eq + Ord + Hash + Send + Sync>() {}

#[test]
fn the_orders_and_their_aliases() {
    is_an_order::<LittleEndian>();
    is_an_order::<BigEndian>();
    assert_eq!(size_of::<BigEndian>(), 0);
    assert_eq!(
        format!("{:?} {:?}", LE::default(), BE::default()),
        "LittleEndian BigEndian"
    );
    let same = |a: std::any::TypeId, b: std::any::TypeId| assert_eq!(a, b);
    same(
        std::any::TypeId::of::<NetworkEndian>(),
        std::any::TypeId::of::<BigEndian>(),
    );
    same(
        std::any::TypeId::of::<LE>(),
        std::any::TypeId::of::<LittleEndian>(),
    );
    assert_eq!(
        U64::<NativeEndian>::new(DISTINCT as u64).to_bytes(),
        (DISTINCT as u64).to_ne_bytes()
    );
    assert_eq!(
        I128::<NativeEndian>::new(-(DISTINCT as i128)).to_bytes(),
        (-(DISTINCT as i128)).to_ne_bytes()
    );
    const { assert!(BE::IS_BIG_ENDIAN && !LE::IS_BIG_ENDIAN) };
}

#[cfg(feature = "derive")]
mod derived {
    use super::*;

    // The fields in an order that would leave padding after nearly every
    // field with native numbers.
    #[derive(Clone, Copy, Debug, PartialEq, Pod, Zeroable)]
    #[repr(C)]
    struct Record {
        tag: u8,
        wide: U128<BE>,
        flags: [u8; 3],
        value: F64<LE>,
        short: I16<BE>,
        id: U32<LE>,
        tail: u8,
    }

    #[derive(Clone, Copy, Debug, PartialEq, Pod, Zeroable)]
    #[repr(C)]
    struct Pair(U16<LE>, u8, I64<BE>);

    // Byte order as a parameter: the orders are `Pod`, so the derive's
    // bound on `O` holds.
    #[derive(Clone, Copy, Debug, PartialEq, Pod, Zeroable)]
    #[repr(transparent)]
    struct Length<O: ByteOrder>(U32<O>);

    // `bool` is not `Pod`, but the struct has no padding to refuse.
    #[derive(Clone, Copy, Debug, PartialEq, NoUninit, CheckedBitPattern)]
    #[repr(C)]
    struct Flagged {
        on: bool,
        count: U32<BE>,
        ratio: F32<BE>,
    }

    #[test]
    fn a_derived_struct_of_numbers_has_no_padding() {
        assert_eq!(
            (size_of::<Record>(), align_of::<Record>()),
            (1 + 16 + 3 + 8 + 2 + 4 + 1, 1)
        );
        let record = Record {
            tag: 7,
            wide: U128::new(u128::MAX - 1),
            flags: *b"abc",
            value: F64::new(-0.5),
            short: I16::new(-3),
            id: U32::new(0x0102_0304),
            tail: 9,
        };
        let mut expected = vec![7];
        expected.extend_from_slice(&(u128::MAX - 1).to_be_bytes());
        expected.extend_from_slice(b"abc");
        expected.extend_from_slice(&(-0.5f64).to_le_bytes());
        expected.extend_from_slice(&(-3i16).to_be_bytes());
        expected.extend_from_slice(&0x0102_0304u32.to_le_bytes());
        expected.push(9);
        assert_eq!(trelmo::bytes_of(&record), &expected[..]);

        let buffer = buffer_with(&expected, 3, expected.len() + 4);
        let read: &Record = trelmo::from_bytes(&buffer[3..3 + expected.len()]);
        assert_eq!(*read, record);

        let pair = Pair(U16::new(1), 2, I64::new(-1));
        assert_eq!(
            trelmo::bytes_of(&pair),
            [1, 0, 2, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff]
        );
        assert_eq!(
            trelmo::cast::<Length<BE>, [u8; 4]>(Length(U32::new(5))),
            [0, 0, 0, 5]
        );
        assert_eq!(trelmo::cast::<[u8; 4], Length<LE>>([5, 0, 0, 0]).0, 5);
    }

    #[test]
    fn a_derived_checked_struct_of_numbers() {
        let flagged = Flagged {
            on: true,
            count: U32::new(3),
            ratio: F32::new(2.0),
        };
        let bytes = trelmo::bytes_of(&flagged).to_vec();
        assert_eq!(bytes.len(), 9);
        let buffer = buffer_with(&bytes, 1, 10);
        assert_eq!(
            checked::try_from_bytes::<Flagged>(&buffer[1..]),
            Ok(&flagged)
        );
        let mut bad = buffer.clone();
        bad[1] = 2;
        assert_eq!(
            checked::try_from_bytes::<Flagged>(&bad[1..]),
            Err(checked::CheckedCastError::InvalidBitPattern)
        );
    }
}
