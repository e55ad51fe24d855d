// Run-time tests of the casts at the crate root: each family on a table of
// valid and invalid inputs (sizes, alignments, slop, zero-sized types), the
// `try_` forms' error variants, and the panicking forms' messages.

use std::any::Any;
use std::panic::{catch_unwind, AssertUnwindSafe};

use trelmo::PodCastError::{self, Misaligned, OutputSliceWouldHaveSlop, SizeMismatch};

/// 64 bytes at an address aligned to 16, so that `&bytes[offset..]` has a
/// known alignment: `offset` 0 is aligned for everything up to 16, `offset`
/// 1 for nothing above 1.
#[repr(C, align(16))]
struct Aligned([u8; 64]);

impl Aligned {
    fn counting() -> Self {
        let mut bytes = [0u8; 64];
        for (i, b) in bytes.iter_mut().enumerate() {
            *b = i as u8;
        }
        Self(bytes)
    }
}

fn panic_message(f: impl FnOnce()) -> String {
    let payload: Box<dyn Any + Send> =
        catch_unwind(AssertUnwindSafe(f)).expect_err("the call should panic");
    match payload.downcast::<String>() {
        Ok(message) => *message,
        Err(payload) => payload
            .downcast_ref::<&str>()
            .expect("a text payload")
            .to_string(),
    }
}

#[test]
fn bytes_of_views_the_value_in_place() {
    let word = 0x0102_0304u32;
    let bytes = trelmo::bytes_of(&word);
    assert_eq!(bytes, word.to_ne_bytes());
    assert_eq!(bytes.as_ptr(), (&word as *const u32).cast::<u8>());
    assert!(trelmo::bytes_of(&()).is_empty());

    let mut pair = [0u16; 2];
    trelmo::bytes_of_mut(&mut pair).copy_from_slice(&[1, 0, 1, 0]);
    assert_eq!(pair, [u16::from_ne_bytes([1, 0]); 2]);
}

// (offset, length, expected) for reading a `u32` from `Aligned`; the size is
// checked before the alignment.
const FROM_BYTES_CASES: &[(usize, usize, Result<(), PodCastError>)] = &[
    (0, 4, Ok(())),
    (4, 4, Ok(())),
    (1, 4, Err(Misaligned)),
    (2, 4, Err(Misaligned)),
    (0, 3, Err(SizeMismatch)),
    (0, 5, Err(SizeMismatch)),
    (0, 0, Err(SizeMismatch)),
    (1, 3, Err(SizeMismatch)),
];

#[test]
fn from_bytes_checks_size_then_alignment() {
    let mut buf = Aligned::counting();
    for &(offset, len, expected) in FROM_BYTES_CASES {
        let case = format!("offset {offset}, length {len}");
        let bytes = &buf.0[offset..offset + len];
        let got = trelmo::try_from_bytes::<u32>(bytes);
        assert_eq!(got.map(|_| ()), expected, "try_from_bytes, {case}");
        if let Ok(value) = got {
            assert_eq!(
                *value,
                u32::from_ne_bytes(bytes.try_into().unwrap()),
                "{case}"
            );
            assert_eq!(
                (value as *const u32).cast::<u8>(),
                bytes.as_ptr(),
                "no copy, {case}"
            );
            assert_eq!(trelmo::from_bytes::<u32>(bytes), value, "{case}");
        }

        let bytes = &mut buf.0[offset..offset + len];
        let got = trelmo::try_from_bytes_mut::<u32>(bytes).map(|value| *value = 0xAABB_CCDD);
        assert_eq!(got, expected, "try_from_bytes_mut, {case}");
        if got.is_ok() {
            assert_eq!(
                buf.0[offset..offset + 4],
                0xAABB_CCDDu32.to_ne_bytes(),
                "{case}"
            );
        }
    }
}

#[test]
fn pod_read_unaligned_checks_only_the_size() {
    let buf = Aligned::counting();
    for &(offset, len, expected) in FROM_BYTES_CASES {
        let bytes = &buf.0[offset..offset + len];
        let expected = expected.or_else(|err| if err == Misaligned { Ok(()) } else { Err(err) });
        let got = trelmo::try_pod_read_unaligned::<u32>(bytes);
        assert_eq!(got.map(|_| ()), expected, "offset {offset}, length {len}");
        if let Ok(value) = got {
            assert_eq!(value, u32::from_ne_bytes(bytes.try_into().unwrap()));
            assert_eq!(trelmo::pod_read_unaligned::<u32>(bytes), value);
        }
    }
}

#[test]
fn zero_sized_targets_need_no_bytes_and_no_alignment() {
    let buf = Aligned::counting();
    assert_eq!(trelmo::try_from_bytes::<()>(&buf.0[1..1]), Ok(&()));
    assert_eq!(trelmo::try_from_bytes::<()>(&buf.0[..1]), Err(SizeMismatch));
    // A zero-sized type with a large alignment, from an odd address.
    let empty: &[u64; 0] = trelmo::from_bytes(&buf.0[1..1]);
    assert!((empty as *const [u64; 0]).is_aligned());
    assert_eq!(trelmo::try_pod_read_unaligned::<[u64; 0]>(&[]), Ok([]));
}

#[test]
fn cast_by_value_checks_the_size() {
    assert_eq!(trelmo::try_cast::<f32, u32>(1.0), Ok(0x3f80_0000));
    assert_eq!(
        trelmo::try_cast::<u32, [u8; 4]>(0x0102_0304),
        Ok(0x0102_0304u32.to_ne_bytes())
    );
    // The target needs more alignment than the source: the value is copied.
    assert_eq!(trelmo::try_cast::<[u8; 8], u64>([0xff; 8]), Ok(u64::MAX));
    assert_eq!(trelmo::try_cast::<[u8; 0], ()>([]), Ok(()));
    assert_eq!(trelmo::try_cast::<u16, u32>(1), Err(SizeMismatch));
    assert_eq!(trelmo::try_cast::<u64, u32>(1), Err(SizeMismatch));
    assert_eq!(trelmo::try_cast::<u8, ()>(1), Err(SizeMismatch));
    assert_eq!(trelmo::cast::<i8, u8>(-1), 255);
}

#[test]
fn cast_ref_and_cast_mut_check_size_then_alignment() {
    let mut buf = Aligned::counting();
    // (offset, expected) for viewing the `[u8; 4]` at `offset` as a `u32`.
    let cases = [
        (0, Ok(())),
        (8, Ok(())),
        (1, Err(Misaligned)),
        (3, Err(Misaligned)),
    ];
    for (offset, expected) in cases {
        let bytes: &[u8; 4] = buf.0[offset..offset + 4].try_into().unwrap();
        let got = trelmo::try_cast_ref::<[u8; 4], u32>(bytes);
        assert_eq!(got.map(|_| ()), expected, "try_cast_ref, offset {offset}");
        if let Ok(word) = got {
            assert_eq!(word.to_ne_bytes(), *bytes);
            assert_eq!(trelmo::cast_ref::<[u8; 4], u32>(bytes), word);
        }

        let bytes: &mut [u8; 4] = (&mut buf.0[offset..offset + 4]).try_into().unwrap();
        let got = trelmo::try_cast_mut::<[u8; 4], u32>(bytes).map(|word| *word = u32::MAX);
        assert_eq!(got, expected, "try_cast_mut, offset {offset}");
        if got.is_ok() {
            assert_eq!(buf.0[offset..offset + 4], [0xff; 4]);
        }
    }

    // A target that needs less alignment is always aligned.
    let word = 7u32;
    assert_eq!(
        trelmo::try_cast_ref::<u32, [u16; 2]>(&word),
        Ok(&trelmo::cast::<u32, [u16; 2]>(7))
    );
    assert_eq!(trelmo::try_cast_ref::<u32, u16>(&word), Err(SizeMismatch));
    assert_eq!(trelmo::try_cast_ref::<u32, u64>(&word), Err(SizeMismatch));
    let mut word = 7u32;
    assert_eq!(
        trelmo::try_cast_mut::<u32, [u8; 2]>(&mut word),
        Err(SizeMismatch)
    );
    *trelmo::cast_mut::<u32, [u8; 4]>(&mut word) = [0xff; 4];
    assert_eq!(word, u32::MAX);
}

#[test]
fn cast_slice_u8_to_u32_table() {
    let mut buf = Aligned::counting();
    // (offset, length in bytes, expected output length or error); the size
    // (slop) is checked before the alignment, and an empty output needs no
    // alignment.
    let cases: &[(usize, usize, Result<usize, PodCastError>)] = &[
        (0, 8, Ok(2)),
        (4, 12, Ok(3)),
        (0, 0, Ok(0)),
        (1, 0, Ok(0)),
        (0, 6, Err(OutputSliceWouldHaveSlop)),
        (0, 1, Err(OutputSliceWouldHaveSlop)),
        (1, 8, Err(Misaligned)),
        (2, 4, Err(Misaligned)),
        (1, 6, Err(OutputSliceWouldHaveSlop)),
    ];
    for &(offset, len, expected) in cases {
        let case = format!("offset {offset}, length {len}");
        let bytes = &buf.0[offset..offset + len];
        let got = trelmo::try_cast_slice::<u8, u32>(bytes);
        assert_eq!(got.map(<[u32]>::len), expected, "try_cast_slice, {case}");
        if let Ok(words) = got {
            assert!(words.as_ptr().is_aligned());
            if len > 0 {
                assert_eq!(
                    words.as_ptr().cast::<u8>(),
                    bytes.as_ptr(),
                    "no copy, {case}"
                );
                assert_eq!(words[0], u32::from_ne_bytes(bytes[..4].try_into().unwrap()));
            }
            assert_eq!(trelmo::cast_slice::<u8, u32>(bytes), words);
        }

        let bytes = &mut buf.0[offset..offset + len];
        let got = trelmo::try_cast_slice_mut::<u8, u32>(bytes).map(|words| {
            words.fill(u32::MAX);
            words.len()
        });
        assert_eq!(got, expected, "try_cast_slice_mut, {case}");
        if got.is_ok() {
            assert!(
                buf.0[offset..offset + len].iter().all(|&b| b == 0xff),
                "{case}"
            );
        }
    }
}

#[test]
fn cast_slice_between_element_sizes() {
    let words = [1u32, 2, 3];
    let bytes: &[u8] = trelmo::cast_slice(&words);
    assert_eq!(bytes.len(), 12);
    assert_eq!(
        trelmo::try_cast_slice::<u32, [u8; 3]>(&words).map(<[_]>::len),
        Ok(4)
    );
    assert_eq!(
        trelmo::try_cast_slice::<u32, [u8; 5]>(&words),
        Err(OutputSliceWouldHaveSlop)
    );
    assert_eq!(
        trelmo::try_cast_slice::<u32, [u32; 2]>(&words[..2]).map(<[_]>::len),
        Ok(1)
    );
    assert_eq!(
        trelmo::try_cast_slice::<u32, [u32; 2]>(&words),
        Err(OutputSliceWouldHaveSlop)
    );
    assert_eq!(
        trelmo::try_cast_slice::<u32, f32>(&words).map(<[_]>::len),
        Ok(3)
    );

    let triples = [[1u8, 2, 3], [4, 5, 6]];
    let pairs: &[[u8; 2]] = trelmo::cast_slice(&triples);
    assert_eq!(pairs, [[1, 2], [3, 4], [5, 6]]);
    assert_eq!(
        trelmo::try_cast_slice::<[u8; 3], [u8; 2]>(&triples[..1]),
        Err(OutputSliceWouldHaveSlop)
    );
}

#[test]
fn cast_slice_with_zero_sized_elements() {
    let units = [(); 3];
    let empties = [[0u64; 0]; 5];
    // Zero-sized to zero-sized keeps the length, at an aligned address.
    let got: &[[u64; 0]] = trelmo::cast_slice(&units);
    assert_eq!(got.len(), 3);
    assert!(got.as_ptr().is_aligned());
    assert_eq!(
        trelmo::try_cast_slice::<[u64; 0], ()>(&empties).map(<[_]>::len),
        Ok(5)
    );
    // One zero-sized side and one sized side cannot be converted.
    assert_eq!(trelmo::try_cast_slice::<(), u8>(&units), Err(SizeMismatch));
    assert_eq!(trelmo::try_cast_slice::<u8, ()>(&[1, 2]), Err(SizeMismatch));
    assert_eq!(trelmo::try_cast_slice::<u8, ()>(&[]), Err(SizeMismatch));
    let mut units = [(); 2];
    assert_eq!(
        trelmo::try_cast_slice_mut::<(), u32>(&mut units),
        Err(SizeMismatch)
    );
}

#[test]
fn panicking_forms_name_the_function_types_and_fault() {
    let buf = Aligned::counting();
    let mut bytes = [0u8; 8];
    let cases: Vec<(String, &str, &str)> = vec![
        (
            panic_message(|| {
                let _ = trelmo::from_bytes::<u32>(&buf.0[..3]);
            }),
            "trelmo::from_bytes::<u32>: the input and output sizes differ",
            "input: 3 bytes",
        ),
        (
            panic_message(|| {
                let _ = trelmo::from_bytes::<u32>(&buf.0[1..5]);
            }),
            "trelmo::from_bytes::<u32>: the input is not aligned for the output type",
            "address aligned to 1; u32: 4 bytes, alignment 4",
        ),
        (
            panic_message(|| {
                let _ = trelmo::from_bytes_mut::<u64>(&mut bytes[..4]);
            }),
            "trelmo::from_bytes_mut::<u64>: the input and output sizes differ",
            "input: 4 bytes",
        ),
        (
            panic_message(|| {
                let _ = trelmo::pod_read_unaligned::<u16>(&buf.0[..1]);
            }),
            "trelmo::pod_read_unaligned::<u16>: the input and output sizes differ",
            "u16: 2 bytes",
        ),
        (
            panic_message(|| {
                let _ = trelmo::cast::<u16, u32>(1);
            }),
            "trelmo::cast::<u16, u32>: the input and output sizes differ",
            "input: 2 bytes;",
        ),
        (
            panic_message(|| {
                let _ = trelmo::cast_ref::<[u8; 4], u32>(buf.0[1..5].try_into().unwrap());
            }),
            "trelmo::cast_ref::<[u8; 4], u32>: the input is not aligned",
            "alignment 4",
        ),
        (
            panic_message(|| {
                let _ = trelmo::cast_mut::<u32, u16>(&mut 0);
            }),
            "trelmo::cast_mut::<u32, u16>: the input and output sizes differ",
            "",
        ),
        (
            panic_message(|| {
                let _ = trelmo::cast_slice::<u8, u32>(&buf.0[4..10]);
            }),
            "trelmo::cast_slice::<u8, u32>: the input's length in bytes is not a multiple",
            "input: 6 bytes at an address aligned to 4;",
        ),
        (
            panic_message(|| {
                let _ = trelmo::cast_slice_mut::<u8, u16>(&mut bytes[1..3]);
            }),
            "trelmo::cast_slice_mut::<u8, u16>: the input is not aligned",
            "",
        ),
    ];
    for (message, start, detail) in cases {
        assert!(
            message.starts_with(start),
            "{message:?} should start with {start:?}"
        );
        assert!(
            message.contains(detail),
            "{message:?} should contain {detail:?}"
        );
    }
}

#[test]
fn errors_display_what_was_wrong() {
    let cases = [
        (Misaligned, "the input is not aligned for the output type"),
        (SizeMismatch, "the input and output sizes differ"),
        (
            OutputSliceWouldHaveSlop,
            "the input's length in bytes is not a multiple of the output element size",
        ),
        (
            PodCastError::AlignmentMismatch,
            "the types differ in alignment (an owning cast's input and output, \
             or a type and its `CheckedBitPattern::Bits`)",
        ),
    ];
    for (err, text) in cases {
        assert_eq!(err.to_string(), text);
        let err: &dyn std::error::Error = &err;
        assert!(err.source().is_none());
    }
}
