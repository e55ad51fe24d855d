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

/// The word that `bytes` holds at `at`.
fn word_at(bytes: &[u8], at: usize) -> u32 {
    u32::from_ne_bytes(bytes[at..at + 4].try_into().unwrap())
}

// (offset, length, prefix read, suffix read) of a `u32` in `Aligned`: the
// size comes first; then a prefix needs the buffer's start aligned, a suffix
// its last four bytes, wherever the buffer starts.
type SplitCase = (
    usize,
    usize,
    Result<(), PodCastError>,
    Result<(), PodCastError>,
);
const SPLIT_CASES: &[SplitCase] = &[
    (0, 4, Ok(()), Ok(())),
    (0, 12, Ok(()), Ok(())),
    (0, 9, Ok(()), Err(Misaligned)),
    (1, 7, Err(Misaligned), Ok(())),
    (3, 9, Err(Misaligned), Ok(())),
    (1, 4, Err(Misaligned), Err(Misaligned)),
    (0, 3, Err(SizeMismatch), Err(SizeMismatch)),
    (1, 3, Err(SizeMismatch), Err(SizeMismatch)),
    (0, 0, Err(SizeMismatch), Err(SizeMismatch)),
];

#[test]
fn prefix_and_suffix_reads_check_size_then_the_values_alignment() {
    let unaligned = |expected: Result<(), PodCastError>| {
        expected.or_else(|err| if err == Misaligned { Ok(()) } else { Err(err) })
    };
    let mut buf = Aligned::counting();
    for &(offset, len, prefix, suffix) in SPLIT_CASES {
        let case = format!("offset {offset}, length {len}");
        let bytes = &buf.0[offset..offset + len];
        // Where the parts must be: the value in place, the rest all the other
        // bytes, in the order of the buffer.
        let after = bytes.get(4..).unwrap_or_default();
        let before = bytes.get(..len.wrapping_sub(4)).unwrap_or_default();
        let at_end = bytes.as_ptr().wrapping_add(len.wrapping_sub(4));

        let got = trelmo::try_from_bytes_prefix::<u32>(bytes);
        assert_eq!(got.map(|_| ()), prefix, "try_from_bytes_prefix, {case}");
        if let Ok((value, rest)) = got {
            assert_eq!((value as *const u32).cast(), bytes.as_ptr(), "{case}");
            assert_eq!(*value, word_at(bytes, 0), "{case}");
            assert!(std::ptr::eq(rest, after), "{case}");
            assert_eq!(trelmo::from_bytes_prefix::<u32>(bytes), (value, rest));
        }
        let got = trelmo::try_from_bytes_suffix::<u32>(bytes);
        assert_eq!(got.map(|_| ()), suffix, "try_from_bytes_suffix, {case}");
        if let Ok((rest, value)) = got {
            assert_eq!((value as *const u32).cast(), at_end, "{case}");
            assert_eq!(*value, word_at(bytes, len - 4), "{case}");
            assert!(std::ptr::eq(rest, before), "{case}");
            assert_eq!(trelmo::from_bytes_suffix::<u32>(bytes), (rest, value));
        }

        // Copies need no alignment.
        let got = trelmo::try_pod_read_unaligned_prefix::<u32>(bytes);
        assert_eq!(got.map(|_| ()), unaligned(prefix), "read prefix, {case}");
        if let Ok((value, rest)) = got {
            assert_eq!(value, word_at(bytes, 0), "{case}");
            assert!(std::ptr::eq(rest, after), "{case}");
            assert_eq!(
                trelmo::pod_read_unaligned_prefix::<u32>(bytes),
                (value, rest)
            );
        }
        let got = trelmo::try_pod_read_unaligned_suffix::<u32>(bytes);
        assert_eq!(got.map(|_| ()), unaligned(suffix), "read suffix, {case}");
        if let Ok((rest, value)) = got {
            assert_eq!(value, word_at(bytes, len - 4), "{case}");
            assert!(std::ptr::eq(rest, before), "{case}");
            assert_eq!(
                trelmo::pod_read_unaligned_suffix::<u32>(bytes),
                (rest, value)
            );
        }

        // The mutable forms write the value and the rest where they are.
        let fresh = Aligned::counting();
        let bytes = &mut buf.0[offset..offset + len];
        let got = trelmo::try_from_bytes_prefix_mut::<u32>(bytes).map(|(value, rest)| {
            *value = u32::MAX;
            rest.fill(0xEE);
        });
        assert_eq!(got, prefix, "try_from_bytes_prefix_mut, {case}");
        if got.is_ok() {
            assert_eq!(bytes[..4], [0xff; 4], "{case}");
            assert!(bytes[4..].iter().all(|&b| b == 0xEE), "{case}");
        }
        bytes.copy_from_slice(&fresh.0[offset..offset + len]);
        let got = trelmo::try_from_bytes_suffix_mut::<u32>(bytes).map(|(rest, value)| {
            rest.fill(0xEE);
            *value = u32::MAX;
        });
        assert_eq!(got, suffix, "try_from_bytes_suffix_mut, {case}");
        if got.is_ok() {
            assert!(bytes[..len - 4].iter().all(|&b| b == 0xEE), "{case}");
            assert_eq!(bytes[len - 4..], [0xff; 4], "{case}");
        }
        if prefix.is_ok() {
            let _ = trelmo::from_bytes_prefix_mut::<u32>(bytes);
        }
        if suffix.is_ok() {
            let _ = trelmo::from_bytes_suffix_mut::<u32>(bytes);
        }
        buf = fresh;
    }
}

// (offset, length, count, prefix read, suffix read) of `count` `u32`s in
// `Aligned`, whose 64 bytes hold 16 of them: the count's size in bytes is
// checked first, without overflow, then the values' alignment; no values
// need none.
type CountedCase = (
    usize,
    usize,
    usize,
    Result<(), PodCastError>,
    Result<(), PodCastError>,
);
const COUNTED_CASES: &[CountedCase] = &[
    (0, 8, 2, Ok(()), Ok(())),
    (0, 64, 16, Ok(()), Ok(())),
    (0, 13, 3, Ok(()), Err(Misaligned)),
    (2, 10, 2, Err(Misaligned), Ok(())),
    (1, 8, 2, Err(Misaligned), Err(Misaligned)),
    (0, 7, 2, Err(SizeMismatch), Err(SizeMismatch)),
    (1, 7, 2, Err(SizeMismatch), Err(SizeMismatch)),
    (0, 12, 0, Ok(()), Ok(())),
    (1, 3, 0, Ok(()), Ok(())),
    (0, 0, 0, Ok(()), Ok(())),
    (0, 64, 17, Err(SizeMismatch), Err(SizeMismatch)),
    // Counts whose bytes fit in `usize`, then the smallest and the largest
    // whose bytes overflow it: never a wrapped, shorter slice.
    (0, 64, usize::MAX / 4, Err(SizeMismatch), Err(SizeMismatch)),
    (
        0,
        64,
        usize::MAX / 4 + 1,
        Err(SizeMismatch),
        Err(SizeMismatch),
    ),
    (0, 64, usize::MAX, Err(SizeMismatch), Err(SizeMismatch)),
];

#[test]
fn counted_slice_reads_check_the_count_then_the_alignment() {
    let mut buf = Aligned::counting();
    for &(offset, len, count, prefix, suffix) in COUNTED_CASES {
        let case = format!("offset {offset}, length {len}, count {count}");
        let bytes = &buf.0[offset..offset + len];
        let size = count.wrapping_mul(4);

        let got = trelmo::try_cast_slice_prefix::<u32>(bytes, count);
        assert_eq!(got.map(|_| ()), prefix, "try_cast_slice_prefix, {case}");
        if let Ok((values, rest)) = got {
            assert_eq!(values.len(), count, "{case}");
            assert!(values.as_ptr().is_aligned(), "{case}");
            if count > 0 {
                assert_eq!(values.as_ptr().cast(), bytes.as_ptr(), "in place, {case}");
                assert_eq!(values[count - 1], word_at(bytes, size - 4), "{case}");
            }
            assert!(std::ptr::eq(rest, &bytes[size..]), "{case}");
            assert_eq!(
                trelmo::cast_slice_prefix::<u32>(bytes, count),
                (values, rest)
            );
        }
        let got = trelmo::try_cast_slice_suffix::<u32>(bytes, count);
        assert_eq!(got.map(|_| ()), suffix, "try_cast_slice_suffix, {case}");
        if let Ok((rest, values)) = got {
            assert_eq!(values.len(), count, "{case}");
            assert!(values.as_ptr().is_aligned(), "{case}");
            if count > 0 {
                assert_eq!(
                    values.as_ptr().cast(),
                    bytes[len - size..].as_ptr(),
                    "{case}"
                );
                assert_eq!(values[0], word_at(bytes, len - size), "{case}");
            }
            assert!(std::ptr::eq(rest, &bytes[..len - size]), "{case}");
            assert_eq!(
                trelmo::cast_slice_suffix::<u32>(bytes, count),
                (rest, values)
            );
        }

        let fresh = Aligned::counting();
        let bytes = &mut buf.0[offset..offset + len];
        let got = trelmo::try_cast_slice_prefix_mut::<u32>(bytes, count).map(|(values, rest)| {
            values.fill(u32::MAX);
            rest.fill(0xEE);
        });
        assert_eq!(got, prefix, "try_cast_slice_prefix_mut, {case}");
        if got.is_ok() {
            assert!(bytes[..size].iter().all(|&b| b == 0xff), "{case}");
            assert!(bytes[size..].iter().all(|&b| b == 0xEE), "{case}");
            let _ = trelmo::cast_slice_prefix_mut::<u32>(bytes, count);
        }
        bytes.copy_from_slice(&fresh.0[offset..offset + len]);
        let got = trelmo::try_cast_slice_suffix_mut::<u32>(bytes, count).map(|(rest, values)| {
            rest.fill(0xEE);
            values.fill(u32::MAX);
        });
        assert_eq!(got, suffix, "try_cast_slice_suffix_mut, {case}");
        if got.is_ok() {
            assert!(bytes[..len - size].iter().all(|&b| b == 0xEE), "{case}");
            assert!(bytes[len - size..].iter().all(|&b| b == 0xff), "{case}");
            let _ = trelmo::cast_slice_suffix_mut::<u32>(bytes, count);
        }
        buf = fresh;
    }
}

#[test]
fn zero_sized_values_take_no_bytes_and_no_alignment() {
    let mut buf = Aligned::counting();
    // From an odd address, with bytes before and after: the rest is all of
    // the input, and the values sit at an aligned address.
    let bytes = &buf.0[1..6];
    let (value, rest) = trelmo::from_bytes_prefix::<[u64; 0]>(bytes);
    assert!((value as *const [u64; 0]).is_aligned());
    assert!(std::ptr::eq(rest, bytes));
    let (rest, value) = trelmo::from_bytes_suffix::<[u64; 0]>(bytes);
    assert!((value as *const [u64; 0]).is_aligned());
    assert!(std::ptr::eq(rest, bytes));
    assert_eq!(trelmo::try_from_bytes_prefix::<()>(&[]), Ok((&(), &[][..])));
    assert_eq!(
        trelmo::try_pod_read_unaligned_prefix::<()>(bytes),
        Ok(((), bytes))
    );
    assert_eq!(
        trelmo::try_pod_read_unaligned_suffix::<[u64; 0]>(bytes),
        Ok((bytes, []))
    );

    // Any count of zero-sized values fits in any buffer, the largest too.
    for count in [0, 1, 7, usize::MAX] {
        let (values, rest) = trelmo::cast_slice_prefix::<[u64; 0]>(bytes, count);
        assert_eq!(values.len(), count);
        assert!(values.as_ptr().is_aligned());
        assert!(std::ptr::eq(rest, bytes));
        let (rest, values) = trelmo::cast_slice_suffix::<()>(bytes, count);
        assert_eq!((rest.len(), values.len()), (bytes.len(), count));
    }
    let bytes = &mut buf.0[3..4];
    let (rest, values) = trelmo::cast_slice_suffix_mut::<[u32; 0]>(bytes, usize::MAX);
    rest[0] = 0xEE;
    assert_eq!(values.len(), usize::MAX);
    let (_, rest) = trelmo::from_bytes_prefix_mut::<()>(bytes);
    assert_eq!(rest, [0xEE]);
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
    let mut aligned = Aligned::counting();
    let huge_count = format!(
        "input: 8 bytes at an address aligned to 8, and the count {};",
        usize::MAX
    );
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
                let _ = trelmo::from_bytes_prefix::<u64>(&buf.0[8..15]);
            }),
            "trelmo::from_bytes_prefix::<u64>: the input and output sizes differ",
            "input: 7 bytes at an address aligned to 8; u64: 8 bytes",
        ),
        (
            // The suffix's own address is the one that is not aligned.
            panic_message(|| {
                let _ = trelmo::from_bytes_suffix::<u32>(&buf.0[8..15]);
            }),
            "trelmo::from_bytes_suffix::<u32>: the input is not aligned for the output type",
            "input: 7 bytes at an address aligned to 8, the last 4 at an address aligned to 1;",
        ),
        (
            panic_message(|| {
                let _ = trelmo::from_bytes_suffix_mut::<u16>(&mut aligned.0[8..9]);
            }),
            "trelmo::from_bytes_suffix_mut::<u16>: the input and output sizes differ",
            "input: 1 bytes at an address aligned to 8;",
        ),
        (
            panic_message(|| {
                let _ = trelmo::pod_read_unaligned_suffix::<u32>(&buf.0[1..4]);
            }),
            "trelmo::pod_read_unaligned_suffix::<u32>: the input and output sizes differ",
            "input: 3 bytes at an address aligned to 1;",
        ),
        (
            panic_message(|| {
                let _ = trelmo::cast_slice_prefix::<u32>(&buf.0[8..16], usize::MAX);
            }),
            "trelmo::cast_slice_prefix::<u32>: the input and output sizes differ",
            &huge_count,
        ),
        (
            panic_message(|| {
                let _ = trelmo::cast_slice_suffix::<u32>(&buf.0[8..18], 2);
            }),
            "trelmo::cast_slice_suffix::<u32>: the input is not aligned",
            "input: 10 bytes at an address aligned to 8, the last 8 at an address aligned to 2, \
             and the count 2; u32: 4 bytes, alignment 4",
        ),
        (
            panic_message(|| {
                let _ = trelmo::cast_slice_prefix_mut::<u16>(&mut aligned.0[1..], 2);
            }),
            "trelmo::cast_slice_prefix_mut::<u16>: the input is not aligned",
            "input: 63 bytes at an address aligned to 1, and the count 2;",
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
