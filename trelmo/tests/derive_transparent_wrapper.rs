//! `#[derive(TransparentWrapper)]` end to end: wrappers of one field and
//! wrappers with extra zero-sized fields, converted both ways by value, by
//! reference and by slice.
#![cfg(feature = "derive")]

use core::marker::PhantomData;
use trelmo::{TransparentWrapper, Zeroable};

#[derive(TransparentWrapper, Clone, Copy, Debug, PartialEq)]
#[repr(transparent)]
struct Meters(f64);

#[derive(Clone, Copy, Debug, PartialEq, Zeroable)]
struct Marker;

// The wrapped field between zero-sized ones of several kinds, named by the
// helper attribute; the impl keeps the where clause as written.
#[derive(TransparentWrapper, Debug, PartialEq)]
#[repr(transparent)]
#[transparent(u32)]
struct Tagged<T>
where
    T: 'static,
{
    unit: (),
    value: u32,
    marker: Marker,
    kind: PhantomData<T>,
}

#[derive(TransparentWrapper)]
#[repr(transparent)]
struct Name(str);

#[derive(TransparentWrapper, Debug, PartialEq)]
#[repr(transparent)]
#[transparent(u64)]
struct Pair<'a, const N: usize>(PhantomData<&'a [u8; N]>, u64);

struct User;

fn tagged(value: u32) -> Tagged<User> {
    Tagged {
        unit: (),
        value,
        marker: Marker,
        kind: PhantomData,
    }
}

#[test]
fn wraps_and_peels_by_value() {
    assert_eq!(Meters::wrap(2.5), Meters(2.5));
    assert_eq!(Meters::peel(Meters(-1.0)), -1.0);

    let wrapped: Tagged<User> = Tagged::wrap(7);
    assert_eq!(wrapped.value, 7);
    assert_eq!(Tagged::peel(tagged(9)), 9);
    for value in [0, 1, u32::MAX] {
        assert_eq!(Tagged::<User>::peel(Tagged::wrap(value)), value);
    }

    let pair: Pair<'static, 3> = Pair::wrap(u64::MAX);
    assert_eq!(pair.1, u64::MAX);
    assert_eq!(Pair::peel(pair), u64::MAX);
}

#[test]
fn wraps_and_peels_references() {
    let mut value = 5u32;
    let wrapped: &Tagged<User> = Tagged::wrap_ref(&value);
    assert_eq!(wrapped.value, 5);
    assert_eq!(*Tagged::peel_ref(wrapped), 5);

    Tagged::<User>::wrap_mut(&mut value).value += 1;
    assert_eq!(value, 6);
    let mut t = tagged(1);
    *Tagged::peel_mut(&mut t) = 40;
    assert_eq!(t.value, 40);

    let name: &Name = Name::wrap_ref("ada");
    assert_eq!(&name.0, "ada");
    assert_eq!(Name::peel_ref(name), "ada");
}

#[test]
fn wraps_and_peels_slices() {
    let readings = [1.5, 2.0, 4.25];
    let distances: &[Meters] = Meters::wrap_slice(&readings);
    assert_eq!(distances, [Meters(1.5), Meters(2.0), Meters(4.25)]);
    assert_eq!(Meters::peel_slice(distances), readings);

    let mut raw = [3u32, 4, 5];
    for t in Tagged::<User>::wrap_slice_mut(&mut raw) {
        t.value *= 10;
    }
    assert_eq!(raw, [30, 40, 50]);
    let mut ts = [tagged(1), tagged(2)];
    Tagged::peel_slice_mut(&mut ts)[1] = 8;
    assert_eq!(Tagged::peel_slice(&ts), [1, 8]);
}
