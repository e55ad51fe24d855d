//! `#[derive(AnyBitPattern)]` end to end: the derive compiles on every
//! struct shape and on unions, and the impls it makes are usable.
#![cfg(feature = "derive")]

use core::marker::PhantomData;
use trelmo::{AnyBitPattern, Zeroable};

#[derive(Clone, Copy, AnyBitPattern, Debug, PartialEq)]
#[repr(C)]
struct Named {
    a: u32,
    b: [u16; 2],
    c: f32,
}

#[derive(Clone, Copy, AnyBitPattern, Debug, PartialEq)]
struct Tuple(u8, i8);

#[derive(Clone, Copy, AnyBitPattern, Debug, PartialEq)]
struct Unit;

#[derive(Clone, Copy, AnyBitPattern, Debug, PartialEq)]
struct Generic<T, const N: usize>
where
    T: Copy,
{
    value: T,
    array: [u16; N],
    marker: PhantomData<T>,
}

#[derive(Clone, Copy, AnyBitPattern)]
#[repr(C)]
union Bits {
    int: u32,
    float: f32,
}

#[derive(Clone, Copy, trelmo::AnyBitPattern)]
struct ThroughPath {
    raw: u64,
}

fn is_any_bit_pattern<T: AnyBitPattern>() {}

#[test]
fn zeroed_values_are_all_zero() {
    assert_eq!(
        Named::zeroed(),
        Named {
            a: 0,
            b: [0; 2],
            c: 0.0
        }
    );
    assert_eq!(Tuple::zeroed(), Tuple(0, 0));
    assert_eq!(Unit::zeroed(), Unit);
    let generic: Generic<u16, 3> = Zeroable::zeroed();
    assert_eq!((generic.value, generic.array), (0, [0; 3]));
    // SAFETY: every bit pattern is a valid `u32`, so reading the field of a
    // zeroed union is sound.
    assert_eq!(unsafe { Bits::zeroed().int }, 0);
    assert_eq!(ThroughPath::zeroed().raw, 0);
}

#[test]
fn any_bytes_read_back_as_the_type() {
    is_any_bit_pattern::<Named>();
    is_any_bit_pattern::<Generic<f64, 2>>();
    is_any_bit_pattern::<Bits>();
    let bytes: [u8; 12] = [1, 0, 0, 0, 2, 0, 3, 0, 0, 0, 0x80, 0x3f];
    let named: Named = trelmo::checked::pod_read_unaligned(&bytes);
    assert_eq!(
        named,
        Named {
            a: 1,
            b: [2, 3],
            c: 1.0
        }
    );
}
