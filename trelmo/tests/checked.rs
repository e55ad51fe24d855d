// Run-time tests of the checked casts: valid and invalid bit patterns, the
// size and alignment errors they share with the root casts, the refusal of
// `Bits` types with another layout, and the panicking forms' messages.

use std::any::Any;
use std::num::NonZeroU16;
use std::panic::{catch_unwind, AssertUnwindSafe};

use trelmo::checked::{self, CheckedCastError, CheckedCastError::InvalidBitPattern};
use trelmo::CheckedBitPattern;
use trelmo::PodCastError::{AlignmentMismatch, Misaligned, OutputSliceWouldHaveSlop, SizeMismatch};

fn pod(err: trelmo::PodCastError) -> CheckedCastError {
    CheckedCastError::PodCastError(err)
}

/// Bytes at an address aligned to 16 (see `tests/casting.rs`).
#[repr(C, align(16))]
struct Aligned([u8; 32]);

impl Aligned {
    /// The buffer with `word`'s bytes at `offset`.
    fn with_u32_at(offset: usize, word: u32) -> Self {
        let mut buf = Self([0; 32]);
        buf.0[offset..offset + 4].copy_from_slice(&word.to_ne_bytes());
        buf
    }
}

/// A status byte with three valid values and a hand-written impl.
#[derive(Clone, Copy, Debug, PartialEq)]
#[repr(u8)]
enum Status {
    Idle = 0,
    Busy = 1,
    Failed = 2,
}

// SAFETY: `Status` is a `u8` whose valid values are exactly 0, 1 and 2.
unsafe impl CheckedBitPattern for Status {
    type Bits = u8;
    fn is_valid_bit_pattern(bits: &u8) -> bool {
        *bits <= 2
    }
}

/// An impl whose `Bits` is larger than the type. It breaks the trait's
/// contract on purpose: the checked casts must refuse it before they read
/// anything, whatever the input.
#[derive(Clone, Copy, Debug)]
struct TooSmall(#[allow(dead_code)] u8);

// SAFETY: deliberately wrong (see above); the casts never reinterpret it.
unsafe impl CheckedBitPattern for TooSmall {
    type Bits = u16;
    fn is_valid_bit_pattern(_: &u16) -> bool {
        true
    }
}

/// An impl whose `Bits` has the type's size but a smaller alignment.
#[derive(Clone, Copy, Debug)]
#[repr(C, align(4))]
struct OverAligned(#[allow(dead_code)] [u8; 4]);

// SAFETY: four bytes at an alignment of four leave no padding.
unsafe impl trelmo::NoUninit for OverAligned {}

// SAFETY: deliberately wrong (see above); the casts never reinterpret it.
unsafe impl CheckedBitPattern for OverAligned {
    type Bits = [u8; 4];
    fn is_valid_bit_pattern(_: &[u8; 4]) -> bool {
        true
    }
}

/// A zero-sized type whose one bit pattern is refused.
#[derive(Clone, Copy, Debug, PartialEq)]
struct Refused;

// SAFETY: no bits are accepted, so no value is ever made from bits.
unsafe impl CheckedBitPattern for Refused {
    type Bits = ();
    fn is_valid_bit_pattern(_: &()) -> bool {
        false
    }
}

fn panic_message(f: impl FnOnce()) -> String {
    let payload: Box<dyn Any + Send> =
        catch_unwind(AssertUnwindSafe(f)).expect_err("the call should panic");
    *payload.downcast::<String>().expect("a formatted message")
}

#[test]
fn from_bytes_checks_size_alignment_then_bits() {
    // (offset of the input, its length, the u32 stored there, expected).
    let cases: &[(usize, usize, u32, Result<char, CheckedCastError>)] = &[
        (0, 4, 'é' as u32, Ok('é')),
        (8, 4, 0x10_FFFF, Ok('\u{10FFFF}')),
        (0, 4, 0xD800, Err(InvalidBitPattern)),
        (0, 4, 0x11_0000, Err(InvalidBitPattern)),
        (0, 3, 'a' as u32, Err(pod(SizeMismatch))),
        (0, 5, 'a' as u32, Err(pod(SizeMismatch))),
        (1, 4, 'a' as u32, Err(pod(Misaligned))),
        // The size and alignment come first: the bits are not looked at.
        (1, 4, 0xD800, Err(pod(Misaligned))),
        (0, 2, 0xD800, Err(pod(SizeMismatch))),
    ];
    for &(offset, len, word, expected) in cases {
        let case = format!("offset {offset}, length {len}, bits {word:#x}");
        let mut buf = Aligned::with_u32_at(offset, word);
        let bytes = &buf.0[offset..offset + len];
        let got = checked::try_from_bytes::<char>(bytes);
        assert_eq!(got.copied(), expected, "try_from_bytes, {case}");
        if let Ok(c) = got {
            assert_eq!(
                (c as *const char).cast::<u8>(),
                bytes.as_ptr(),
                "no copy, {case}"
            );
            assert_eq!(checked::from_bytes::<char>(bytes), c);
        }

        let bytes = &mut buf.0[offset..offset + len];
        let got = checked::try_from_bytes_mut::<char>(bytes).map(|c| {
            *c = 'z';
            'z'
        });
        assert_eq!(got.is_ok(), expected.is_ok(), "try_from_bytes_mut, {case}");
        if let Err(err) = got {
            assert_eq!(Err(err), expected, "try_from_bytes_mut, {case}");
        } else {
            assert_eq!(buf.0[offset..offset + 4], ('z' as u32).to_ne_bytes());
        }
    }
}

#[test]
fn pod_read_unaligned_checks_size_then_bits() {
    for offset in [0, 1, 2, 3] {
        let buf = Aligned::with_u32_at(offset, 'ß' as u32);
        let bytes = &buf.0[offset..offset + 4];
        assert_eq!(
            checked::try_pod_read_unaligned::<char>(bytes),
            Ok('ß'),
            "offset {offset}"
        );
        assert_eq!(checked::pod_read_unaligned::<char>(bytes), 'ß');
        assert_eq!(
            checked::try_pod_read_unaligned::<char>(&bytes[..3]),
            Err(pod(SizeMismatch))
        );
        let buf = Aligned::with_u32_at(offset, 0xDFFF);
        let bytes = &buf.0[offset..offset + 4];
        assert_eq!(
            checked::try_pod_read_unaligned::<char>(bytes),
            Err(InvalidBitPattern)
        );
    }
    assert_eq!(
        checked::try_pod_read_unaligned::<Status>(&[2]),
        Ok(Status::Failed)
    );
    assert_eq!(
        checked::try_pod_read_unaligned::<Status>(&[3]),
        Err(InvalidBitPattern)
    );
}

#[test]
fn cast_checks_size_then_bits() {
    assert_eq!(checked::try_cast::<u8, Status>(1), Ok(Status::Busy));
    assert_eq!(checked::try_cast::<u8, Status>(3), Err(InvalidBitPattern));
    assert_eq!(checked::try_cast::<u8, bool>(1), Ok(true));
    assert_eq!(checked::try_cast::<u8, bool>(2), Err(InvalidBitPattern));
    assert_eq!(
        checked::try_cast::<u16, NonZeroU16>(9),
        Ok(NonZeroU16::new(9).unwrap())
    );
    assert_eq!(
        checked::try_cast::<u16, NonZeroU16>(0),
        Err(InvalidBitPattern)
    );
    assert_eq!(
        checked::try_cast::<[u8; 2], NonZeroU16>([0, 1]).map(NonZeroU16::get),
        Ok(u16::from_ne_bytes([0, 1]))
    );
    assert_eq!(checked::try_cast::<u32, char>(0x41), Ok('A'));
    assert_eq!(checked::try_cast::<u16, char>(0x41), Err(pod(SizeMismatch)));
    // An `AnyBitPattern` target takes every bit pattern.
    assert_eq!(checked::try_cast::<f32, u32>(-0.0), Ok(1 << 31));
    assert!(checked::cast::<u8, bool>(1));
}

#[test]
fn cast_ref_checks_size_alignment_then_bits() {
    let aligned = Aligned::with_u32_at(0, 'q' as u32);
    let at = |offset: usize| -> &[u8; 4] { aligned.0[offset..offset + 4].try_into().unwrap() };
    assert_eq!(checked::try_cast_ref::<[u8; 4], char>(at(0)), Ok(&'q'));
    assert_eq!(checked::cast_ref::<[u8; 4], char>(at(0)), &'q');
    assert_eq!(
        checked::try_cast_ref::<[u8; 4], char>(at(1)),
        Err(pod(Misaligned))
    );
    assert_eq!(
        checked::try_cast_ref::<u32, char>(&0xD800),
        Err(InvalidBitPattern)
    );
    assert_eq!(
        checked::try_cast_ref::<u16, char>(&0x41),
        Err(pod(SizeMismatch))
    );
    assert_eq!(checked::try_cast_ref::<u8, Status>(&0), Ok(&Status::Idle));
    assert_eq!(
        checked::try_cast_ref::<u8, Status>(&9),
        Err(InvalidBitPattern)
    );
}

#[test]
fn cast_slice_checks_every_element() {
    let buf = Aligned::with_u32_at(4, 'x' as u32);
    // (input bytes, expected) for `u8` -> `bool`, where every byte is one
    // element: the first invalid element anywhere fails the whole cast.
    type Case<'a> = (&'a [u8], Result<&'a [bool], CheckedCastError>);
    let bools: &[Case] = &[
        (&[1, 0, 1], Ok(&[true, false, true])),
        (&[], Ok(&[])),
        (&[0, 0, 2], Err(InvalidBitPattern)),
        (&[255], Err(InvalidBitPattern)),
    ];
    for &(bytes, expected) in bools {
        assert_eq!(
            checked::try_cast_slice::<u8, bool>(bytes),
            expected,
            "{bytes:?}"
        );
    }
    assert_eq!(checked::cast_slice::<u8, bool>(&[0, 1]), [false, true]);

    assert_eq!(
        checked::try_cast_slice::<u8, char>(&buf.0[4..8]),
        Ok(&['x'][..])
    );
    assert_eq!(
        checked::try_cast_slice::<u8, char>(&buf.0[4..10]),
        Err(pod(OutputSliceWouldHaveSlop))
    );
    assert_eq!(
        checked::try_cast_slice::<u8, char>(&buf.0[5..9]),
        Err(pod(Misaligned))
    );
    assert_eq!(
        checked::try_cast_slice::<u8, char>(&buf.0[5..5]),
        Ok(&[][..])
    );
    assert_eq!(
        checked::try_cast_slice::<u32, char>(&[0x61, 0xD800]),
        Err(InvalidBitPattern)
    );
    assert_eq!(
        checked::try_cast_slice::<(), bool>(&[()]),
        Err(pod(SizeMismatch))
    );
    let statuses = checked::try_cast_slice::<u8, Status>(&[2, 0]);
    assert_eq!(statuses, Ok(&[Status::Failed, Status::Idle][..]));
}

#[test]
fn prefix_and_suffix_reads_check_size_alignment_then_the_values_bits() {
    // (offset, length, the `u32`s at the input's start and at its end,
    // expected prefix and suffix reads): only the value read is tested, never
    // the rest.
    type Case = (
        usize,
        usize,
        u32,
        u32,
        Result<char, CheckedCastError>,
        Result<char, CheckedCastError>,
    );
    let cases: &[Case] = &[
        (0, 8, 'a' as u32, 'b' as u32, Ok('a'), Ok('b')),
        (0, 8, 'a' as u32, 0xD800, Ok('a'), Err(InvalidBitPattern)),
        (
            8,
            12,
            0x11_0000,
            'c' as u32,
            Err(InvalidBitPattern),
            Ok('c'),
        ),
        (4, 9, 'd' as u32, 'e' as u32, Ok('d'), Err(pod(Misaligned))),
        // The size and the alignment come first: the bits are not looked at.
        (1, 11, 0xD800, 'f' as u32, Err(pod(Misaligned)), Ok('f')),
        (0, 3, 0, 0, Err(pod(SizeMismatch)), Err(pod(SizeMismatch))),
    ];
    for &(offset, len, first, last, prefix, suffix) in cases {
        let case = format!("offset {offset}, length {len}");
        let mut buf = Aligned([0; 32]);
        if len >= 4 {
            buf.0[offset..offset + 4].copy_from_slice(&first.to_ne_bytes());
            buf.0[offset + len - 4..offset + len].copy_from_slice(&last.to_ne_bytes());
        }
        let bytes = &buf.0[offset..offset + len];
        let after = bytes.get(4..).unwrap_or_default();
        let before = bytes.get(..len.wrapping_sub(4)).unwrap_or_default();

        let got = checked::try_from_bytes_prefix::<char>(bytes);
        assert_eq!(got.map(|(c, _)| *c), prefix, "prefix, {case}");
        if let Ok((c, rest)) = got {
            assert_eq!((c as *const char).cast(), bytes.as_ptr(), "{case}");
            assert!(std::ptr::eq(rest, after), "{case}");
            assert_eq!(checked::from_bytes_prefix::<char>(bytes), (c, rest));
        }
        let got = checked::try_from_bytes_suffix::<char>(bytes);
        assert_eq!(got.map(|(_, c)| *c), suffix, "suffix, {case}");
        if let Ok((rest, c)) = got {
            assert!(std::ptr::eq(rest, before), "{case}");
            assert_eq!(checked::from_bytes_suffix::<char>(bytes), (rest, c));
        }

        // Copies need no alignment, and test the bits all the same.
        let unaligned = |expected: Result<char, CheckedCastError>, word: u32| match expected {
            Err(err) if err == pod(Misaligned) => char::from_u32(word).ok_or(InvalidBitPattern),
            expected => expected,
        };
        let got = checked::try_pod_read_unaligned_prefix::<char>(bytes);
        assert_eq!(got, unaligned(prefix, first).map(|c| (c, after)), "{case}");
        if let Ok(read) = got {
            assert_eq!(checked::pod_read_unaligned_prefix::<char>(bytes), read);
        }
        let got = checked::try_pod_read_unaligned_suffix::<char>(bytes);
        assert_eq!(got, unaligned(suffix, last).map(|c| (before, c)), "{case}");
        if let Ok(read) = got {
            assert_eq!(checked::pod_read_unaligned_suffix::<char>(bytes), read);
        }

        let bytes = &mut buf.0[offset..offset + len];
        let got = checked::try_from_bytes_prefix_mut::<char>(bytes).map(|(c, _)| *c = 'z');
        assert_eq!(got, prefix.map(|_| ()), "prefix_mut, {case}");
        if got.is_ok() {
            assert_eq!(bytes[..4], ('z' as u32).to_ne_bytes(), "{case}");
        }
        let got = checked::try_from_bytes_suffix_mut::<char>(bytes).map(|(_, c)| *c = 'y');
        assert_eq!(got, suffix.map(|_| ()), "suffix_mut, {case}");
        if got.is_ok() {
            assert_eq!(bytes[len - 4..], ('y' as u32).to_ne_bytes(), "{case}");
        }
    }
}

#[test]
fn counted_slice_reads_check_every_value_read() {
    // (input bytes, count, expected prefix and suffix reads of `bool`s, each
    // with its rest): one invalid value among those read fails the read, an
    // invalid byte in the rest does not.
    type Case<'a> = (
        &'a [u8],
        usize,
        Result<(&'a [bool], &'a [u8]), CheckedCastError>,
        Result<(&'a [u8], &'a [bool]), CheckedCastError>,
    );
    let cases: &[Case] = &[
        (
            &[1, 0],
            2,
            Ok((&[true, false], &[])),
            Ok((&[], &[true, false])),
        ),
        (
            &[1, 0, 7],
            2,
            Ok((&[true, false], &[7])),
            Err(InvalidBitPattern),
        ),
        (
            &[7, 1, 0],
            2,
            Err(InvalidBitPattern),
            Ok((&[7], &[true, false])),
        ),
        (&[7, 7], 0, Ok((&[], &[7, 7])), Ok((&[7, 7], &[]))),
        (&[1, 0], 3, Err(pod(SizeMismatch)), Err(pod(SizeMismatch))),
        (
            &[1],
            usize::MAX,
            Err(pod(SizeMismatch)),
            Err(pod(SizeMismatch)),
        ),
    ];
    for &(bytes, count, prefix, suffix) in cases {
        let case = format!("{bytes:?}, count {count}");
        assert_eq!(
            checked::try_cast_slice_prefix::<bool>(bytes, count),
            prefix,
            "{case}"
        );
        assert_eq!(
            checked::try_cast_slice_suffix::<bool>(bytes, count),
            suffix,
            "{case}"
        );
    }
    assert_eq!(
        checked::cast_slice_prefix::<Status>(&[2, 0, 1, 9], 3),
        (&[Status::Failed, Status::Idle, Status::Busy][..], &[9][..])
    );
    assert_eq!(
        checked::cast_slice_suffix::<bool>(&[9, 1], 1),
        (&[9][..], &[true][..])
    );

    // Size, then alignment, then the bits; a count that overflows is too
    // large, whatever the element size.
    let buf = Aligned::with_u32_at(4, 0xD800);
    assert_eq!(
        checked::try_cast_slice_prefix::<char>(&buf.0[4..12], 2).map(|(c, _)| c.len()),
        Err(InvalidBitPattern)
    );
    assert_eq!(
        checked::try_cast_slice_prefix::<char>(&buf.0[8..16], 2).map(|(c, _)| c.len()),
        Ok(2)
    );
    assert_eq!(
        checked::try_cast_slice_prefix::<char>(&buf.0[2..10], 2).map(|_| ()),
        Err(pod(Misaligned))
    );
    assert_eq!(
        checked::try_cast_slice_suffix::<char>(&buf.0[2..8], 1).map(|_| ()),
        Err(InvalidBitPattern)
    );
    assert_eq!(
        checked::try_cast_slice_suffix::<char>(&buf.0[3..9], 1).map(|_| ()),
        Err(pod(Misaligned))
    );
    assert_eq!(
        checked::try_cast_slice_prefix::<char>(&buf.0, usize::MAX / 2).map(|_| ()),
        Err(pod(SizeMismatch))
    );
    // Zero-sized values: any count, from any address, the rest untouched,
    // and tested once however many there are.
    let (units, rest) = checked::cast_slice_prefix::<()>(&buf.0[1..3], usize::MAX);
    assert_eq!((units.len(), rest.len()), (usize::MAX, 2));
    assert_eq!(
        checked::try_cast_slice_suffix::<Refused>(&buf.0[1..3], usize::MAX),
        Err(InvalidBitPattern)
    );
    assert_eq!(
        checked::try_cast_slice_prefix::<Refused>(&buf.0[1..3], 0),
        Ok((&[][..], &buf.0[1..3]))
    );
    assert_eq!(
        checked::try_cast_slice::<(), Refused>(&[(); 3]),
        Err(InvalidBitPattern)
    );
    assert_eq!(
        checked::try_from_bytes_suffix::<()>(&buf.0[1..3]),
        Ok((&buf.0[1..3], &()))
    );
}

#[test]
fn a_bits_type_with_another_layout_is_never_trusted() {
    let buf = Aligned([0; 32]);
    let four: &[u8; 4] = buf.0[..4].try_into().unwrap();
    let size = Err(pod(SizeMismatch));
    let align = Err(pod(AlignmentMismatch));
    // Every input below would be accepted for a type with a sound `Bits`.
    assert_eq!(
        checked::try_from_bytes::<TooSmall>(&buf.0[..1]).map(|_| ()),
        size
    );
    assert_eq!(
        checked::try_from_bytes::<TooSmall>(&buf.0[..2]).map(|_| ()),
        size
    );
    assert_eq!(
        checked::try_from_bytes::<OverAligned>(&buf.0[..4]).map(|_| ()),
        align
    );
    let mut bytes = [0u8; 4];
    assert_eq!(
        checked::try_from_bytes_mut::<OverAligned>(&mut bytes).map(|_| ()),
        align
    );
    assert_eq!(
        checked::try_pod_read_unaligned::<TooSmall>(&buf.0[..1]).map(|_| ()),
        size
    );
    assert_eq!(
        checked::try_pod_read_unaligned::<OverAligned>(&buf.0[..4]).map(|_| ()),
        align
    );
    assert_eq!(checked::try_cast::<u8, TooSmall>(0).map(|_| ()), size);
    assert_eq!(checked::try_cast::<u16, TooSmall>(0).map(|_| ()), size);
    assert_eq!(checked::try_cast::<u32, OverAligned>(0).map(|_| ()), align);
    assert_eq!(
        checked::try_cast_ref::<[u8; 4], OverAligned>(four).map(|_| ()),
        align
    );
    assert_eq!(checked::try_cast_ref::<u8, TooSmall>(&0).map(|_| ()), size);
    assert_eq!(
        checked::try_cast_slice::<u8, TooSmall>(&buf.0[..2]).map(|_| ()),
        size
    );
    assert_eq!(
        checked::try_cast_slice::<u32, OverAligned>(&[0, 0]).map(|_| ()),
        align
    );
    assert_eq!(
        checked::try_cast_slice::<u8, TooSmall>(&[]).map(|_| ()),
        size
    );
    // The prefix and suffix reads refuse them before the input's length: an
    // empty input, or a count of none, is refused as well.
    assert_eq!(
        checked::try_from_bytes_prefix::<TooSmall>(&buf.0[..2]).map(|_| ()),
        size
    );
    assert_eq!(
        checked::try_from_bytes_suffix::<OverAligned>(&buf.0).map(|_| ()),
        align
    );
    assert_eq!(
        checked::try_from_bytes_prefix::<OverAligned>(&[]).map(|_| ()),
        align
    );
    assert_eq!(
        checked::try_from_bytes_suffix_mut::<OverAligned>(&mut bytes).map(|_| ()),
        align
    );
    assert_eq!(
        checked::try_from_bytes_prefix_mut::<OverAligned>(&mut []).map(|_| ()),
        align
    );
    assert_eq!(
        checked::try_pod_read_unaligned_prefix::<TooSmall>(&buf.0).map(|_| ()),
        size
    );
    assert_eq!(
        checked::try_pod_read_unaligned_suffix::<OverAligned>(&[]).map(|_| ()),
        align
    );
    assert_eq!(
        checked::try_cast_slice_prefix::<OverAligned>(&buf.0, 2).map(|_| ()),
        align
    );
    assert_eq!(
        checked::try_cast_slice_suffix::<TooSmall>(&buf.0, 0).map(|_| ()),
        size
    );
}

#[test]
fn panicking_forms_name_the_function_types_and_fault() {
    let buf = Aligned::with_u32_at(0, 0xD800);
    let cases = [
        (
            panic_message(|| {
                let _ = checked::from_bytes::<char>(&buf.0[..4]);
            }),
            "trelmo::checked::from_bytes::<char>: the bytes are not a valid value of the output type",
        ),
        (
            panic_message(|| {
                let _ = checked::from_bytes::<char>(&buf.0[1..5]);
            }),
            "trelmo::checked::from_bytes::<char>: the input is not aligned for the output type",
        ),
        (
            panic_message(|| {
                let _ = checked::pod_read_unaligned::<char>(&buf.0[..2]);
            }),
            "trelmo::checked::pod_read_unaligned::<char>: the input and output sizes differ",
        ),
        (
            panic_message(|| {
                let _ = checked::from_bytes_suffix::<char>(&buf.0[..7]);
            }),
            "trelmo::checked::from_bytes_suffix::<char>: the input is not aligned for the output type",
        ),
        (
            panic_message(|| {
                let _ = checked::pod_read_unaligned_prefix::<char>(&buf.0[1..4]);
            }),
            "trelmo::checked::pod_read_unaligned_prefix::<char>: the input and output sizes differ",
        ),
        (
            panic_message(|| {
                let _ = checked::cast_slice_prefix::<bool>(&[1, 4, 1], 2);
            }),
            "trelmo::checked::cast_slice_prefix::<bool>: the bytes are not a valid value",
        ),
        (
            panic_message(|| {
                let _ = checked::cast_slice_suffix::<char>(&buf.0[2..7], 2);
            }),
            "the count 2; char: 4 bytes",
        ),
        (
            panic_message(|| {
                let _ = checked::cast::<u8, bool>(7);
            }),
            "trelmo::checked::cast::<u8, bool>: the bytes are not a valid value of the output type",
        ),
        (
            panic_message(|| {
                let _ = checked::cast_ref::<u32, char>(&0xD800);
            }),
            "trelmo::checked::cast_ref::<u32, char>: the bytes are not a valid value",
        ),
        (
            panic_message(|| {
                let _ = checked::cast_slice::<u8, bool>(&[1, 1, 4]);
            }),
            "trelmo::checked::cast_slice::<u8, bool>: the bytes are not a valid value",
        ),
        (
            panic_message(|| {
                let _ = checked::cast::<u32, OverAligned>(0);
            }),
            "or a type and its `CheckedBitPattern::Bits`",
        ),
    ];
    for (message, expected) in cases {
        assert!(
            message.contains(expected),
            "{message:?} should contain {expected:?}"
        );
    }
}

#[test]
fn checked_errors_display_and_convert() {
    assert_eq!(
        InvalidBitPattern.to_string(),
        "the bytes are not a valid value of the output type"
    );
    assert_eq!(pod(Misaligned).to_string(), Misaligned.to_string());
    assert_eq!(CheckedCastError::from(SizeMismatch), pod(SizeMismatch));
    let err: &dyn std::error::Error = &InvalidBitPattern;
    assert!(err.source().is_none());
}
