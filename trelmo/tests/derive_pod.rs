//! `#[derive(Pod)]` end to end: `repr(C)`, `repr(transparent)` and packed
//! structs, generic where the layout allows it, viewed as bytes and cast
//! from byte slices.
#![cfg(feature = "derive")]

use trelmo::{bytes_of, cast_slice, Pod, Zeroable};

#[derive(Clone, Copy, Pod, Debug, PartialEq)]
#[repr(C)]
struct Rgba {
    r: u8,
    g: u8,
    b: u8,
    a: u8,
}

#[derive(Clone, Copy, Pod, Debug, PartialEq)]
#[repr(C)]
struct Vertex {
    position: [f32; 2],
    color: Rgba,
}

#[derive(Clone, Copy, Pod, Debug, PartialEq)]
#[repr(C, align(8))]
struct Aligned(u32, u32);

#[derive(Clone, Copy, Pod, Debug, PartialEq)]
#[repr(C)]
struct Unit;

#[derive(Clone, Copy, Pod, Debug, PartialEq)]
#[repr(transparent)]
struct Meters(f64);

#[derive(Clone, Copy, Pod, Debug, PartialEq)]
#[repr(transparent)]
struct Wrapper<T>(T);

#[derive(Clone, Copy, Pod)]
#[repr(C, packed)]
struct Packed {
    tag: u8,
    value: u32,
}

#[derive(Clone, Copy, Pod)]
#[repr(C, packed)]
struct PackedPair<T> {
    tag: u8,
    value: T,
}

#[derive(Clone, Copy, Pod)]
#[repr(C, packed(1))]
struct Bytes<const N: usize> {
    bytes: [u8; N],
}

// Zeroable is written by hand so that this file tests the Pod derive alone.
// SAFETY: every type below is made of integers and floats only (or nothing),
// for which all-zero bytes are a valid value.
unsafe impl Zeroable for Rgba {}
unsafe impl Zeroable for Vertex {}
unsafe impl Zeroable for Aligned {}
unsafe impl Zeroable for Unit {}
unsafe impl Zeroable for Meters {}
unsafe impl<T: Zeroable> Zeroable for Wrapper<T> {}
unsafe impl Zeroable for Packed {}
unsafe impl<T: Zeroable> Zeroable for PackedPair<T> {}
unsafe impl<const N: usize> Zeroable for Bytes<N> {}

fn is_pod<T: Pod>() {}

#[test]
fn repr_c_structs_read_as_their_fields() {
    let color = Rgba {
        r: 1,
        g: 2,
        b: 3,
        a: 4,
    };
    assert_eq!(bytes_of(&color), &[1, 2, 3, 4]);
    let colors: &[Rgba] = cast_slice(&[9u8, 8, 7, 6, 5, 4, 3, 2][..]);
    assert_eq!(
        colors,
        &[
            Rgba {
                r: 9,
                g: 8,
                b: 7,
                a: 6
            },
            Rgba {
                r: 5,
                g: 4,
                b: 3,
                a: 2
            }
        ]
    );

    let vertex = Vertex {
        position: [1.0, -2.0],
        color,
    };
    let mut expected = Vec::new();
    expected.extend_from_slice(&1.0f32.to_ne_bytes());
    expected.extend_from_slice(&(-2.0f32).to_ne_bytes());
    expected.extend_from_slice(&[1, 2, 3, 4]);
    assert_eq!(bytes_of(&vertex), &expected[..]);

    let pairs: &[Aligned] = cast_slice(&[1u64, 2][..]);
    assert_eq!(pairs.len(), 2);
    assert_eq!(core::mem::size_of::<Aligned>(), 8);
    assert!(bytes_of(&Unit).is_empty());
}

#[test]
fn transparent_structs_read_as_their_field() {
    assert_eq!(bytes_of(&Meters(2.5)), &2.5f64.to_ne_bytes());
    let wrapped: &[Wrapper<u32>] = cast_slice(&[7u32, 8, 9][..]);
    assert_eq!(wrapped, &[Wrapper(7), Wrapper(8), Wrapper(9)]);
    let back: &[u16] = cast_slice(&[Wrapper(Wrapper(3u16)), Wrapper(Wrapper(4))][..]);
    assert_eq!(back, &[3, 4]);
    is_pod::<Wrapper<Meters>>();
}

#[test]
fn packed_structs_have_no_padding() {
    assert_eq!(core::mem::size_of::<Packed>(), 5);
    let packed = Packed {
        tag: 7,
        value: 0x0102_0304,
    };
    let mut expected = vec![7u8];
    expected.extend_from_slice(&0x0102_0304u32.to_ne_bytes());
    assert_eq!(bytes_of(&packed), &expected[..]);

    let mut two = expected.clone();
    two.extend_from_slice(&expected);
    let read: &[Packed] = cast_slice(&two[..]);
    assert_eq!(read.len(), 2);
    assert_eq!({ read[1].tag }, 7);
    assert_eq!({ read[1].value }, 0x0102_0304);

    assert_eq!(core::mem::size_of::<PackedPair<u16>>(), 3);
    let pair = PackedPair {
        tag: 1,
        value: 0xabcdu16,
    };
    assert_eq!(bytes_of(&pair)[0], 1);
    assert_eq!(&bytes_of(&pair)[1..], &0xabcdu16.to_ne_bytes());

    let bytes = Bytes { bytes: [5u8, 6, 7] };
    assert_eq!(bytes_of(&bytes), &[5, 6, 7]);
    let many: &[Bytes<2>] = cast_slice(&[1u8, 2, 3, 4][..]);
    assert_eq!({ many[1].bytes }, [3, 4]);
}
