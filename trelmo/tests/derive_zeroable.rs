//! `#[derive(Zeroable)]` end to end: zeroed structs, unions and enums (the
//! value read back is the variant whose discriminant is 0, wherever it is
//! declared), default bounds, and perfect derive through
//! `#[zeroable(bound = "...")]`.
#![cfg(feature = "derive")]
// The enums exist to be zeroed: most of their variants are never built.
#![allow(dead_code)]

use core::marker::PhantomData;
use trelmo::Zeroable;

#[derive(Zeroable)]
struct Named {
    a: u32,
    b: [u8; 4],
    callback: Option<fn(u8)>,
}

#[derive(Debug, PartialEq, Zeroable)]
struct Tuple(i16, bool, char);

#[derive(Debug, PartialEq, Zeroable)]
struct Unit;

#[derive(Debug, PartialEq, Zeroable)]
struct Generic<T, const N: usize> {
    values: [T; N],
}

#[derive(Zeroable)]
union Word {
    int: u32,
    float: f32,
}

// The zero variant is declared last.
#[derive(Debug, PartialEq, Zeroable)]
#[repr(u8)]
enum Switch {
    On = 1,
    Dimmed(u16) = 2,
    Off = 0,
}

// Implicit discriminants reach 0 at the third variant; the variant after it
// has a field that is not Zeroable, which is never looked at.
#[derive(Debug, PartialEq, Zeroable)]
#[repr(i32)]
enum Counted {
    Low = -2,
    MinusOne,
    Zero(u64, bool),
    Name(String),
}

#[derive(Debug, PartialEq, Zeroable)]
#[repr(C, u16)]
enum Shape {
    Square { side: u32 } = 0,
    Circle(Box<u32>),
}

// Perfect derive: `PhantomData<T>` is bounded, `T` is not, so `String` is
// fine.
#[derive(Zeroable)]
#[zeroable(bound = "")]
struct Tagged<T> {
    id: u32,
    marker: PhantomData<T>,
}

#[derive(Debug, PartialEq, Zeroable)]
#[zeroable(bound = "")]
#[repr(u8)]
enum MyOption<T> {
    None,
    Some(T),
}

#[derive(Debug, PartialEq, Zeroable)]
#[zeroable(bound = "T: Copy")]
struct Pair<T> {
    a: T,
    b: T,
}

fn is_zeroable<T: Zeroable>() {}

#[test]
fn structs_and_unions_zero_to_zero_fields() {
    let named = Named::zeroed();
    assert_eq!((named.a, named.b), (0, [0; 4]));
    assert!(named.callback.is_none());
    assert_eq!(Tuple::zeroed(), Tuple(0, false, '\0'));
    assert_eq!(Unit::zeroed(), Unit);
    let generic: Generic<u16, 3> = Zeroable::zeroed();
    assert_eq!(generic.values, [0; 3]);
    // SAFETY: every bit pattern is a valid `u32`.
    assert_eq!(unsafe { Word::zeroed().int }, 0);
}

#[test]
fn enums_zero_to_their_zero_variant() {
    assert_eq!(Switch::zeroed(), Switch::Off);
    assert_eq!(Counted::zeroed(), Counted::Zero(0, false));
    assert_eq!(Shape::zeroed(), Shape::Square { side: 0 });
}

#[test]
fn perfect_derive_bounds_field_types_only() {
    is_zeroable::<Tagged<String>>();
    assert_eq!(Tagged::<String>::zeroed().id, 0);
    assert_eq!(MyOption::<String>::zeroed(), MyOption::None);
    assert_eq!(Pair::<u8>::zeroed(), Pair { a: 0, b: 0 });
}
