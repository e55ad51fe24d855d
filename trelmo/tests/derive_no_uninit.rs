//! `#[derive(NoUninit)]` end to end: structs of every accepted layout and
//! enums with and without fields, read back through `bytes_of`.
#![cfg(feature = "derive")]
// The types exist to be read as bytes: their fields are never read by name.
#![allow(dead_code)]

use trelmo::{bytes_of, NoUninit};

#[derive(Clone, Copy, NoUninit)]
#[repr(C)]
struct Point {
    x: u32,
    y: u32,
}

#[derive(Clone, Copy, NoUninit)]
#[repr(transparent)]
struct Wrapper<T>(T);

#[derive(Clone, Copy, NoUninit)]
#[repr(C, packed)]
struct Packed {
    a: u8,
    b: u32,
}

#[derive(Clone, Copy, NoUninit)]
#[repr(u8)]
enum Level {
    Off,
    Low = 5,
    High,
}

// Every variant is as large as the enum: the tag and two bytes.
#[derive(Clone, Copy, NoUninit)]
#[repr(u8)]
enum Op {
    Nop(u8, u8),
    Load([u8; 2]) = 7,
    Pair { a: u8, b: bool },
}

#[derive(Clone, Copy, NoUninit)]
#[repr(C)]
enum Tagged {
    Int(u32),
    Bytes([u8; 4]),
}

#[derive(Clone, Copy, NoUninit)]
#[repr(C, u8)]
enum Mixed {
    A(u8, [u8; 2]),
    B([u8; 3]),
}

#[test]
fn structs_read_as_their_field_bytes() {
    let point = Point { x: 1, y: 0x0203 };
    let expected: Vec<u8> = [1u32.to_ne_bytes(), 0x0203u32.to_ne_bytes()].concat();
    assert_eq!(bytes_of(&point), &expected[..]);
    assert_eq!(bytes_of(&Wrapper(0xabcdu16)), &0xabcdu16.to_ne_bytes());
    let packed = Packed {
        a: 9,
        b: 0x01020304,
    };
    let mut expected = vec![9];
    expected.extend_from_slice(&0x01020304u32.to_ne_bytes());
    assert_eq!(bytes_of(&packed), &expected[..]);
}

#[test]
fn fieldless_enums_read_as_their_tag() {
    assert_eq!(bytes_of(&Level::Off), &[0]);
    assert_eq!(bytes_of(&Level::Low), &[5]);
    assert_eq!(bytes_of(&Level::High), &[6]);
}

#[test]
fn enums_with_fields_read_as_tag_then_fields() {
    assert_eq!(bytes_of(&Op::Nop(1, 2)), &[0, 1, 2]);
    assert_eq!(bytes_of(&Op::Load([3, 4])), &[7, 3, 4]);
    assert_eq!(bytes_of(&Op::Pair { a: 5, b: true }), &[8, 5, 1]);

    let tag_size = core::mem::size_of::<Tagged>() - 4;
    let int = bytes_of(&Tagged::Int(0x01020304));
    assert!(int[..tag_size].iter().all(|&b| b == 0));
    assert_eq!(&int[tag_size..], &0x01020304u32.to_ne_bytes());
    let bytes = bytes_of(&Tagged::Bytes([9, 8, 7, 6]));
    assert_eq!(&bytes[tag_size..], &[9, 8, 7, 6]);

    assert_eq!(bytes_of(&Mixed::A(1, [2, 3])), &[0, 1, 2, 3]);
    assert_eq!(bytes_of(&Mixed::B([4, 5, 6])), &[1, 4, 5, 6]);
}
