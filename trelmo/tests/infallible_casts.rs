// Run-time tests of the root casts that cannot fail: the `must_cast`
// family, whose size and alignment rules are checked when compiling (the
// refusals are the doc tests' compile_fail examples), and `pod_align_to`.

use std::fmt::Debug;
use std::mem::size_of_val;

use trelmo::Pod;

/// 32 bytes at an address aligned to 16 (see `tests/casting.rs`).
#[repr(C, align(16))]
struct Aligned([u8; 32]);

impl Aligned {
    fn counting() -> Self {
        let mut bytes = [0u8; 32];
        for (i, b) in bytes.iter_mut().enumerate() {
            *b = i as u8;
        }
        Self(bytes)
    }
}

#[test]
fn must_cast_by_value_copies_the_bytes() {
    assert_eq!(trelmo::must_cast::<f32, u32>(-0.0), 1 << 31);
    assert_eq!(
        trelmo::must_cast::<u32, [u8; 4]>(0x0102_0304),
        0x0102_0304u32.to_ne_bytes()
    );
    // By value the alignment does not matter.
    assert_eq!(trelmo::must_cast::<[u8; 8], u64>([0xff; 8]), u64::MAX);
    assert_eq!(trelmo::must_cast::<(), [u64; 0]>(()), []);
}

#[test]
fn must_cast_ref_and_mut_view_the_value_in_place() {
    let word = 0x0102_0304u32;
    let bytes: &[u8; 4] = trelmo::must_cast_ref(&word);
    assert_eq!(*bytes, word.to_ne_bytes());
    assert_eq!(bytes.as_ptr(), (&word as *const u32).cast::<u8>());

    let mut pair = [0u32; 2];
    *trelmo::must_cast_mut::<[u32; 2], [u16; 4]>(&mut pair) = [u16::MAX; 4];
    assert_eq!(pair, [u32::MAX; 2]);

    // A zero-sized target may need more alignment: it covers no memory.
    let empty: [u8; 0] = [];
    let view: &[u64; 0] = trelmo::must_cast_ref(&empty);
    assert!((view as *const [u64; 0]).is_aligned());
    let mut unit = ();
    let view: &mut [u32; 0] = trelmo::must_cast_mut(&mut unit);
    assert!((view as *const [u32; 0]).is_aligned());
}

/// Checks that `must_cast_slice` gives what `try_cast_slice` gives: the
/// same values at the same address (any aligned one when they cover no
/// bytes) and the same length, which is the input's times the ratio of
/// the sizes.
fn agrees<A: Pod, B: Pod + PartialEq + Debug>(input: &[A]) -> usize {
    let must: &[B] = trelmo::must_cast_slice(input);
    let tried: &[B] = trelmo::try_cast_slice(input).expect("a valid cast");
    assert_eq!(must, tried);
    assert!(must.as_ptr().is_aligned());
    if size_of_val(must) != 0 {
        assert_eq!(must.as_ptr(), tried.as_ptr());
    }
    let mut copy = input.to_vec();
    assert_eq!(trelmo::must_cast_slice_mut::<A, B>(&mut copy), must);
    must.len()
}

#[test]
fn must_cast_slice_converts_every_length() {
    let buf = Aligned::counting();
    let words: &[u32] = trelmo::cast_slice(&buf.0);
    let frames: &[[u16; 2]] = trelmo::cast_slice(&buf.0);
    let triples: &[[u8; 6]] = trelmo::cast_slice(&buf.0[..30]);
    // (what, output length, expected)
    let cases = [
        ("same size", agrees::<u32, f32>(words), 8),
        ("split into halves", agrees::<[u16; 2], u16>(frames), 16),
        ("split into bytes", agrees::<u32, u8>(&words[1..4]), 12),
        (
            "size 6 into size 3",
            agrees::<[u8; 6], [u8; 3]>(triples),
            10,
        ),
        (
            "size 6 into size 2",
            agrees::<[u8; 6], [u8; 2]>(&triples[1..]),
            12,
        ),
        ("empty", agrees::<u32, u16>(&words[..0]), 0),
        ("zero-sized", agrees::<(), [u8; 0]>(&[(); 5]), 5),
        (
            "zero-sized, more aligned",
            agrees::<(), [u64; 0]>(&[(); 2]),
            2,
        ),
    ];
    for (what, len, expected) in cases {
        assert_eq!(len, expected, "{what}");
    }

    let mut pixels = [[0u8; 4]; 2];
    trelmo::must_cast_slice_mut::<[u8; 4], u8>(&mut pixels)[6] = 9;
    assert_eq!(pixels, [[0; 4], [0, 0, 9, 0]]);
}

#[test]
fn pod_align_to_splits_around_the_aligned_middle() {
    let mut buf = Aligned::counting();
    for offset in 0..4 {
        for len in [0, 3, 4, 9, 16, 28 - offset] {
            let input = &buf.0[offset..offset + len];
            let (prefix, middle, suffix) = trelmo::pod_align_to::<u8, u32>(input);
            let case = format!("offset {offset}, length {len}");
            assert!(middle.as_ptr().is_aligned(), "{case}");
            // The three parts cover the input, in order, without a gap.
            assert_eq!(prefix.as_ptr(), input.as_ptr(), "{case}");
            let rejoined: Vec<u8> = prefix
                .iter()
                .copied()
                .chain(trelmo::cast_slice::<u32, u8>(middle).iter().copied())
                .chain(suffix.iter().copied())
                .collect();
            assert_eq!(rejoined, input, "{case}");
            if !middle.is_empty() {
                assert_eq!(
                    middle.as_ptr().cast::<u8>(),
                    input[prefix.len()..].as_ptr(),
                    "{case}"
                );
            }
        }
    }

    let (prefix, middle, suffix) = trelmo::pod_align_to_mut::<u8, u32>(&mut buf.0[1..]);
    let (before, words) = (prefix.len(), middle.len());
    middle.fill(u32::MAX);
    suffix.fill(0xAA);
    let bytes = &buf.0[1..];
    assert!(bytes[before..before + 4 * words].iter().all(|&b| b == 0xff));
    assert!(bytes[before + 4 * words..].iter().all(|&b| b == 0xAA));
    assert_eq!(bytes[0], 1, "the prefix is not touched");

    // Zero-sized types on either side: nothing is reinterpreted.
    let units = [(); 3];
    let (prefix, middle, suffix) = trelmo::pod_align_to::<(), u8>(&units);
    assert_eq!((prefix.len(), middle.len(), suffix.len()), (3, 0, 0));
    let (prefix, middle, suffix) = trelmo::pod_align_to::<u8, ()>(&buf.0[..5]);
    assert_eq!((prefix.len(), middle.len(), suffix.len()), (5, 0, 0));
}
