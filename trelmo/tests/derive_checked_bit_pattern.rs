//! `#[derive(CheckedBitPattern)]` end to end: for every layout the derive
//! generates, `is_valid_bit_pattern` and the checked casts accept exactly the
//! bit patterns that an oracle written from the language's rules accepts
//! (which tags exist; `bool` only 0 and 1; `char` only scalar values; nested
//! enums only their discriminants), every value survives a trip through its
//! bytes, and the generated bits types print as described.
#![cfg(feature = "derive")]

use core::fmt::Debug;
use core::mem::{align_of, size_of};
use trelmo::checked;
use trelmo::CheckedBitPattern;

// ---- The types under test ------------------------------------------------

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C)]
struct Flagged {
    flag: bool,
    level: u8,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8)]
enum Contiguous3 {
    A,
    B,
    C,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8)]
enum Gapped {
    A = 1,
    B = 5,
    C = 3,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(i8)]
enum Negative {
    A = -2,
    B,
    C,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8)]
enum Unordered {
    C = 4,
    A = 2,
    B = 3,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(i16)]
enum UnorderedGaps {
    X = 300,
    Y = -7,
    Z = 2,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C)]
enum CNegative {
    A = -1,
    B = 7,
}

/// Tag first; the unit variant leaves a padding byte.
#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8)]
enum Shape {
    Dot,
    Square(u8),
    Flag(bool),
    Circle { on: bool },
}

/// Tag first, with enum fields that have their own gaps.
#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8)]
enum Choice {
    Byte(u8),
    Flag(bool),
    Pick(Gapped),
    Named { c: Contiguous3 },
}

/// Tag and payload, the tag as large as a C enum.
#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C)]
enum CTagged {
    Int(u32),
    Char(char),
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C, i8)]
enum SignedTag {
    A(bool) = -1,
    B(u8),
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C, u16)]
enum WideTag {
    A(u16),
    B(bool, bool),
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8, align(4))]
enum Aligned {
    A(u8, u16),
    B(bool, u16),
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(transparent)]
enum Wrapped {
    Only(bool),
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(transparent)]
enum WrappedChar {
    Only(char),
}

/// Raw identifiers: the generated names drop the `r#` (`typeBits`,
/// `typeVariantmatch`), the copied ones keep it.
#[allow(non_camel_case_types)]
#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8)]
enum r#type {
    r#match(bool),
    r#in { r#fn: u8 },
}

#[allow(non_camel_case_types)]
#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C)]
struct r#struct(r#type, bool);

// ---- The oracles -----------------------------------------------------------

fn bool_ok(byte: u8) -> bool {
    byte == 0 || byte == 1
}

fn char_ok(value: u32) -> bool {
    value < 0xD800 || (0xE000..=0x10FFFF).contains(&value)
}

fn gapped_ok(byte: u8) -> bool {
    [1, 3, 5].contains(&byte)
}

fn contiguous3_ok(byte: u8) -> bool {
    byte <= 2
}

fn u16_at(p: &[u8], at: usize) -> u16 {
    u16::from_ne_bytes([p[at], p[at + 1]])
}

fn u32_at(p: &[u8], at: usize) -> u32 {
    u32::from_ne_bytes([p[at], p[at + 1], p[at + 2], p[at + 3]])
}

// ---- The checks ------------------------------------------------------------

/// Every pattern of N bytes, for N up to 2.
fn every_pattern<const N: usize>() -> impl Iterator<Item = [u8; N]> {
    assert!(N <= 2);
    (0..1u32 << (8 * N)).map(|i| {
        let mut pattern = [0; N];
        pattern.copy_from_slice(&i.to_le_bytes()[..N]);
        pattern
    })
}

/// The patterns made of one choice per byte.
fn patterns_from<const N: usize>(choices: [&[u8]; N]) -> Vec<[u8; N]> {
    let mut patterns = vec![[0u8; N]];
    for (at, bytes) in choices.iter().enumerate() {
        patterns = patterns
            .into_iter()
            .flat_map(|p| {
                bytes.iter().map(move |&b| {
                    let mut q = p;
                    q[at] = b;
                    q
                })
            })
            .collect();
    }
    patterns
}

const ALL: &[u8] = &{
    let mut bytes = [0u8; 256];
    let mut i = 0;
    while i < 256 {
        bytes[i] = i as u8;
        i += 1;
    }
    bytes
};
const EDGES: &[u8] = &[
    0, 1, 2, 3, 4, 5, 0x7f, 0x80, 0xd7, 0xd8, 0xdf, 0xe0, 0x10, 0x11, 0xfe, 0xff,
];

/// The bits of a pattern, read as the derive's `Bits` type.
fn bits_of<T: CheckedBitPattern, const N: usize>(pattern: [u8; N]) -> T::Bits {
    assert_eq!(size_of::<T::Bits>(), N);
    // SAFETY: `Bits` is `AnyBitPattern`, so any N initialised bytes are one
    // of its values; the read makes no alignment assumption.
    unsafe { core::ptr::read_unaligned(pattern.as_ptr().cast::<T::Bits>()) }
}

/// `is_valid_bit_pattern` and the checked cast agree with `oracle` on every
/// pattern, and the patterns hold valid and invalid ones.
fn assert_validity<T, const N: usize>(
    patterns: impl IntoIterator<Item = [u8; N]>,
    oracle: impl Fn(&[u8; N]) -> bool,
) where
    T: CheckedBitPattern + Debug,
{
    let name = core::any::type_name::<T>();
    assert_eq!(size_of::<T>(), N, "{name}");
    assert_eq!(size_of::<T::Bits>(), size_of::<T>(), "{name}");
    assert_eq!(align_of::<T::Bits>(), align_of::<T>(), "{name}");
    let (mut valid, mut invalid) = (0, 0);
    for pattern in patterns {
        let expected = oracle(&pattern);
        let bits = bits_of::<T, N>(pattern);
        assert_eq!(
            T::is_valid_bit_pattern(&bits),
            expected,
            "{name} {pattern:?}"
        );
        assert_eq!(
            checked::try_cast::<[u8; N], T>(pattern).is_ok(),
            expected,
            "{name} {pattern:?}"
        );
        if expected {
            valid += 1;
        } else {
            invalid += 1;
        }
    }
    assert!(
        valid > 0 && invalid > 0,
        "{name}: {valid} valid, {invalid} invalid"
    );
}

/// The bytes of a value whose type has no padding bytes.
fn unpadded_bytes<T: Copy, const N: usize>(value: T) -> [u8; N] {
    assert_eq!(size_of::<T>(), N);
    // SAFETY: the sizes are equal, and every caller's type (in every
    // variant) has no padding, so all N bytes are initialised.
    unsafe { core::mem::transmute_copy(&value) }
}

#[repr(C, align(16))]
struct AlignedBytes([u8; 16]);

/// Every value, turned into bytes, casts back to itself: by value, and by
/// reference from an aligned byte slice.
fn assert_round_trip<T, const N: usize>(values: impl IntoIterator<Item = T>)
where
    T: CheckedBitPattern + PartialEq + Debug,
{
    let mut count = 0;
    for value in values {
        let bytes = unpadded_bytes::<T, N>(value);
        assert_eq!(checked::try_cast::<[u8; N], T>(bytes), Ok(value));
        let mut buffer = AlignedBytes([0; 16]);
        buffer.0[..N].copy_from_slice(&bytes);
        assert_eq!(checked::try_from_bytes::<T>(&buffer.0[..N]), Ok(&value));
        count += 1;
    }
    assert!(count > 0);
}

// ---- Structs -----------------------------------------------------------------

#[test]
fn struct_with_bool_and_u8() {
    assert_validity::<Flagged, 2>(every_pattern(), |p| bool_ok(p[0]));
    let values = (0..=255).flat_map(|level| [false, true].map(|flag| Flagged { flag, level }));
    assert_round_trip::<Flagged, 2>(values);
}

// ---- Fieldless enums ---------------------------------------------------------

#[test]
fn fieldless_enums() {
    use Contiguous3 as K;
    assert_validity::<Contiguous3, 1>(every_pattern(), |p| p[0] <= 2);
    assert_round_trip::<Contiguous3, 1>([K::A, K::B, K::C]);

    assert_validity::<Gapped, 1>(every_pattern(), |p| gapped_ok(p[0]));
    assert_round_trip::<Gapped, 1>([Gapped::A, Gapped::B, Gapped::C]);

    assert_validity::<Negative, 1>(every_pattern(), |p| (-2..=0).contains(&(p[0] as i8)));
    assert_round_trip::<Negative, 1>([Negative::A, Negative::B, Negative::C]);

    assert_validity::<Unordered, 1>(every_pattern(), |p| (2..=4).contains(&p[0]));
    assert_round_trip::<Unordered, 1>([Unordered::A, Unordered::B, Unordered::C]);

    assert_validity::<UnorderedGaps, 2>(every_pattern(), |p| {
        [300, -7, 2].contains(&(u16_at(p, 0) as i16))
    });
    assert_round_trip::<UnorderedGaps, 2>([UnorderedGaps::X, UnorderedGaps::Y, UnorderedGaps::Z]);
}

#[test]
fn fieldless_repr_c_enum_with_a_negative_discriminant() {
    let patterns = patterns_from([EDGES, EDGES, &[0, 0xff], &[0, 0xff]])
        .into_iter()
        .chain([
            (-1i32).to_ne_bytes(),
            7i32.to_ne_bytes(),
            i32::MIN.to_ne_bytes(),
        ]);
    assert_validity::<CNegative, 4>(patterns, |p| [-1, 7].contains(&(u32_at(p, 0) as i32)));
    assert_round_trip::<CNegative, 4>([CNegative::A, CNegative::B]);
}

// ---- Enums with fields -------------------------------------------------------

#[test]
fn tag_first_layout() {
    assert_validity::<Shape, 2>(every_pattern(), |p| match p[0] {
        0 | 1 => true,
        2 | 3 => bool_ok(p[1]),
        _ => false,
    });
    // `Dot` leaves its second byte uninitialised, so only the others make
    // the trip through bytes; any second byte casts to it.
    assert_eq!(
        checked::try_cast::<[u8; 2], Shape>([0, 0xab]),
        Ok(Shape::Dot)
    );
    let values = (0..=255)
        .map(Shape::Square)
        .chain([false, true].map(Shape::Flag))
        .chain([false, true].map(|on| Shape::Circle { on }));
    assert_round_trip::<Shape, 2>(values);

    assert_validity::<Choice, 2>(every_pattern(), |p| match p[0] {
        0 => true,
        1 => bool_ok(p[1]),
        2 => gapped_ok(p[1]),
        3 => contiguous3_ok(p[1]),
        _ => false,
    });
    let values = (0..=255)
        .map(Choice::Byte)
        .chain([false, true].map(Choice::Flag))
        .chain([Gapped::A, Gapped::B, Gapped::C].map(Choice::Pick))
        .chain([Contiguous3::A, Contiguous3::B, Contiguous3::C].map(|c| Choice::Named { c }));
    assert_round_trip::<Choice, 2>(values);
}

#[test]
fn tag_first_layout_with_alignment() {
    assert_eq!(align_of::<Aligned>(), 4);
    let patterns = patterns_from([ALL, ALL, EDGES, &[0, 0x80]]);
    assert_validity::<Aligned, 4>(patterns, |p| match p[0] {
        0 => true,
        1 => bool_ok(p[1]),
        _ => false,
    });
    let values = [0u16, 1, 0xd800, 0xffff].into_iter().flat_map(|w| {
        [
            Aligned::A(0, w),
            Aligned::A(0xff, w),
            Aligned::B(false, w),
            Aligned::B(true, w),
        ]
    });
    assert_round_trip::<Aligned, 4>(values);
}

#[test]
fn tag_and_payload_layout_repr_c() {
    let tag_size = size_of::<CTagged>() - 4;
    assert_eq!(tag_size, 4, "a C enum's tag is a C int here");
    let patterns = patterns_from([
        EDGES,
        &[0, 1],
        &[0, 0xff],
        &[0, 0x80],
        EDGES,
        EDGES,
        &[0, 0x10, 0x11, 0xff],
        &[0, 0xff],
    ]);
    assert_validity::<CTagged, 8>(patterns, |p| match u32_at(p, 0) {
        0 => true,
        1 => char_ok(u32_at(p, 4)),
        _ => false,
    });
    let values = [0u32, 0x41, 0xd7ff, 0xe000, 0x10ffff, u32::MAX]
        .into_iter()
        .map(CTagged::Int)
        .chain(['\0', 'a', '\u{d7ff}', '\u{e000}', '\u{10ffff}'].map(CTagged::Char));
    assert_round_trip::<CTagged, 8>(values);
}

#[test]
fn tag_and_payload_layout_repr_c_i8_with_a_negative_discriminant() {
    assert_validity::<SignedTag, 2>(every_pattern(), |p| match p[0] as i8 {
        -1 => bool_ok(p[1]),
        0 => true,
        _ => false,
    });
    let values = [false, true]
        .map(SignedTag::A)
        .into_iter()
        .chain((0..=255).map(SignedTag::B));
    assert_round_trip::<SignedTag, 2>(values);
}

#[test]
fn tag_and_payload_layout_repr_c_u16() {
    // Every tag with a few payloads, and the valid tags with every payload.
    let mut patterns = patterns_from([ALL, ALL, &[0, 1, 2, 0xff], &[0, 1, 0x80]]);
    patterns.extend(patterns_from([&[0, 1, 2], &[0, 1], ALL, ALL]));
    assert_validity::<WideTag, 4>(patterns, |p| match u16_at(p, 0) {
        0 => true,
        1 => bool_ok(p[2]) && bool_ok(p[3]),
        _ => false,
    });
    let values = [0u16, 1, 0x100, 0xffff].map(WideTag::A).into_iter().chain(
        [(false, false), (false, true), (true, false), (true, true)].map(|(a, b)| WideTag::B(a, b)),
    );
    assert_round_trip::<WideTag, 4>(values);
}

#[test]
fn transparent_layout() {
    assert_validity::<Wrapped, 1>(every_pattern(), |p| bool_ok(p[0]));
    assert_round_trip::<Wrapped, 1>([false, true].map(Wrapped::Only));

    let patterns = patterns_from([EDGES, EDGES, &[0, 0x10, 0x11, 0xff], &[0, 0x01, 0xff]]);
    assert_validity::<WrappedChar, 4>(patterns, |p| char_ok(u32_at(p, 0)));
    assert_round_trip::<WrappedChar, 4>(
        ['\0', 'x', '\u{d7ff}', '\u{e000}', '\u{10ffff}'].map(WrappedChar::Only),
    );
}

#[test]
fn raw_identifiers() {
    assert_validity::<r#type, 2>(every_pattern(), |p| match p[0] {
        0 => bool_ok(p[1]),
        1 => true,
        _ => false,
    });
    let values = [false, true]
        .map(r#type::r#match)
        .into_iter()
        .chain((0..=255).map(|r#fn| r#type::r#in { r#fn }));
    assert_round_trip::<r#type, 2>(values);
    assert_eq!(
        checked::try_cast::<[u8; 3], r#struct>([1, 9, 1]),
        Ok(r#struct(r#type::r#in { r#fn: 9 }, true))
    );
    assert!(checked::try_cast::<[u8; 3], r#struct>([0, 2, 1]).is_err());
    let bits = bits_of::<r#struct, 3>([1, 9, 1]);
    assert_eq!(
        format!("{bits:?}"),
        "structBits { field0: typeBits { tag: 1, .. }, field1: 1 }"
    );
}

// ---- Debug output of the bits types ------------------------------------------

#[test]
fn bits_types_print_their_fields() {
    let flagged = bits_of::<Flagged, 2>([1, 7]);
    assert_eq!(format!("{flagged:?}"), "FlaggedBits { flag: 1, level: 7 }");

    // Tag first: the tag, then the non-exhaustive marker.
    let shape = bits_of::<Shape, 2>([2, 1]);
    assert_eq!(format!("{shape:?}"), "ShapeBits { tag: 2, .. }");

    // Tag and payload: the payload union shows only its name.
    let signed = bits_of::<SignedTag, 2>([0xff, 1]);
    assert_eq!(
        format!("{signed:?}"),
        "SignedTagBits { tag: -1, payload: SignedTagVariants { .. } }"
    );

    // Transparent: the bits of the generated struct of the single variant.
    let wrapped = bits_of::<Wrapped, 1>([1]);
    assert_eq!(format!("{wrapped:?}"), "WrappedBitsBits { field0: 1 }");

    // A fieldless enum's bits are its tag integer.
    let gapped = bits_of::<Gapped, 1>([5]);
    assert_eq!(format!("{gapped:?}"), "5");
}

// A field whose `Bits` is not Debug: the struct still derives, and its bits
// type is simply not Debug.
#[derive(Clone, Copy, trelmo::AnyBitPattern)]
#[repr(C)]
struct Opaque {
    raw: u32,
}

#[derive(Clone, Copy, CheckedBitPattern)]
#[repr(C)]
struct WithOpaque {
    opaque: Opaque,
    flag: bool,
}

#[test]
fn a_field_whose_bits_are_not_debug() {
    let valid = checked::try_cast::<[u8; 8], WithOpaque>([7, 0, 0, 0, 1, 0, 0, 0]);
    assert!(
        valid.is_ok_and(|value| value.opaque.raw == u32::from_ne_bytes([7, 0, 0, 0]) && value.flag)
    );
    assert!(checked::try_cast::<[u8; 8], WithOpaque>([7, 0, 0, 0, 2, 0, 0, 0]).is_err());
}
