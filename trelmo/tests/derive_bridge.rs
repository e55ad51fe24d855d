//! The derives through the compiler bridge, on token streams the way the
//! compiler really hands them over: items made by `macro_rules!` (field
//! types, discriminants and visibilities inside invisible groups, `$crate`
//! paths), raw and non-ASCII identifiers, doc comments, `cfg`-ed fields and
//! variants, and other tools' attributes on the item, its fields and its
//! variants. Each output must compile and work.
#![cfg(feature = "derive")]
// Types named by raw keywords are lower case, and so are the names the
// derives make from them (`typeBits`).
#![allow(non_camel_case_types)]

use core::marker::PhantomData;
use trelmo::checked;
use trelmo::{
    bytes_of, cast_slice, ByteEq, CheckedBitPattern, Contiguous, NoUninit, Pod, TransparentWrapper,
    Zeroable,
};

// ---- macro_rules! ---------------------------------------------------------

/// Units for the `$crate` paths below.
pub mod units {
    use trelmo::{Pod, Zeroable};

    #[derive(Clone, Copy, Debug, PartialEq, Pod, Zeroable)]
    #[repr(transparent)]
    pub struct Meters(pub f32);
}

/// A `repr(C)` struct whose visibility, field visibilities and field types
/// are fragments: each `$vis` and `$ty` reaches the derive as an invisible
/// group (an empty `$vis` as nothing or an empty group).
macro_rules! pod_struct {
    ($vis:vis struct $name:ident { $($field_vis:vis $field:ident: $ty:ty),* $(,)? }) => {
        #[derive(Clone, Copy, Debug, Pod, Zeroable, ByteEq)]
        #[repr(C)]
        $vis struct $name {
            $($field_vis $field: $ty),*
        }
    };
}

pod_struct!(
    pub struct Segment {
        pub start: [f32; 2],
        pub end: [f32; 2],
    }
);
pod_struct!(
    struct Plain {
        a: u16,
        b: u16,
    }
);
pod_struct!(
    pub(crate) struct Pointed {
        pub(crate) at: u32,
        tag: u32,
    }
);

/// A struct whose field types are `$crate` paths written by the macro.
macro_rules! measured {
    ($name:ident) => {
        #[derive(Clone, Copy, Debug, PartialEq, Pod, Zeroable)]
        #[repr(C)]
        struct $name {
            width: $crate::units::Meters,
            height: $crate::units::Meters,
        }
    };
}

measured!(Rectangle);

/// A struct checked field by field, the field types `$ty` fragments and one
/// of them a `$crate` path.
macro_rules! checked_struct {
    ($name:ident { $($field:ident: $ty:ty),* $(,)? }) => {
        #[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, NoUninit)]
        #[repr(C)]
        struct $name {
            $($field: $ty,)*
            level: $crate::Level,
        }
    };
}

checked_struct!(Switch {
    on: bool,
    extra: u8
});

/// A fieldless enum whose discriminants are `$value:expr` fragments: a
/// negative one arrives as an invisible group around `-` and the literal.
macro_rules! levels {
    ($name:ident: $repr:ident { $($variant:ident = $value:expr),* $(,)? }) => {
        #[derive(Clone, Copy, Debug, PartialEq, Eq, CheckedBitPattern, Contiguous, NoUninit)]
        #[derive(Zeroable)]
        #[repr($repr)]
        enum $name {
            $($variant = $value),*
        }
    };
}

levels!(Level: i8 { Low = -1, Zero = 0, High = 1 });

/// An enum with fields whose field types are `$ty` fragments.
macro_rules! tagged {
    ($name:ident { $($variant:ident($ty:ty)),* $(,)? }) => {
        #[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, NoUninit)]
        #[repr(u8)]
        enum $name {
            $($variant($ty)),*
        }
    };
}

tagged!(Value { Small(u8), Flag(bool) });

/// A transparent wrapper whose wrapped type is a fragment, named again in
/// `#[transparent(...)]` by the same fragment.
macro_rules! wrapper {
    ($name:ident($ty:ty)) => {
        #[derive(TransparentWrapper, Debug, PartialEq)]
        #[repr(transparent)]
        #[transparent($ty)]
        struct $name {
            value: $ty,
            marker: PhantomData<()>,
        }
    };
}

wrapper!(Celsius(f64));

#[test]
fn macro_made_structs_cast_as_their_fields() {
    let segment = Segment {
        start: [1.0, 2.0],
        end: [3.0, 4.0],
    };
    let floats: &[f32] = cast_slice(core::slice::from_ref(&segment));
    assert_eq!(floats, &[1.0, 2.0, 3.0, 4.0]);
    assert_eq!(
        trelmo::cast::<u32, Plain>(0x0002_0001),
        Plain { a: 1, b: 2 }
    );
    assert_eq!(
        bytes_of(&Pointed { at: 7, tag: 9 })[..4],
        7u32.to_ne_bytes()
    );
    assert!(
        segment
            == Segment {
                start: [1.0, 2.0],
                end: [3.0, 4.0]
            }
    );
    assert!(Plain { a: 1, b: 2 } != Plain { a: 2, b: 1 });

    let rectangle = Rectangle {
        width: units::Meters(2.0),
        height: units::Meters(0.5),
    };
    let sides: [f32; 2] = trelmo::cast(rectangle);
    assert_eq!(sides, [2.0, 0.5]);
    assert_eq!(trelmo::cast::<[f32; 2], Rectangle>(sides), rectangle);

    let switch = Switch {
        on: true,
        extra: 7,
        level: Level::Low,
    };
    assert_eq!(bytes_of(&switch), &[1, 7, 0xff]);
    assert_eq!(
        checked::try_from_bytes::<Switch>(&[1, 7, 0xff]),
        Ok(&switch)
    );
    assert!(checked::try_from_bytes::<Switch>(&[2, 7, 0xff]).is_err());
    assert!(checked::try_from_bytes::<Switch>(&[1, 7, 2]).is_err());
}

#[test]
fn macro_made_discriminants_are_read() {
    assert_eq!(Level::MIN_VALUE, -1);
    assert_eq!(Level::MAX_VALUE, 1);
    assert_eq!(Level::from_integer(-1), Some(Level::Low));
    assert_eq!(Level::from_integer(2), None);
    assert_eq!(Level::High.into_integer(), 1);
    assert_eq!(checked::try_cast::<i8, Level>(0), Ok(Level::Zero));
    assert!(checked::try_cast::<i8, Level>(-2).is_err());
    assert_eq!(trelmo::zeroed::<Level>(), Level::Zero);

    assert_eq!(
        checked::try_from_bytes::<Value>(&[1, 1]),
        Ok(&Value::Flag(true))
    );
    assert!(checked::try_from_bytes::<Value>(&[1, 2]).is_err());
    assert!(checked::try_from_bytes::<Value>(&[2, 0]).is_err());
    assert_eq!(bytes_of(&Value::Small(7)), &[0, 7]);
}

#[test]
fn macro_made_wrapper_wraps() {
    assert_eq!(Celsius::wrap_ref(&21.5).value, 21.5);
    let mut readings = [1.0, 2.0];
    Celsius::wrap_slice_mut(&mut readings)[1].value = 3.0;
    assert_eq!(readings, [1.0, 3.0]);
}

// ---- Raw and non-ASCII identifiers ----------------------------------------

#[derive(Clone, Copy, Debug, Pod, Zeroable, ByteEq)]
#[repr(C)]
struct r#type {
    r#match: u16,
    r#fn: u16,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, NoUninit)]
#[repr(C)]
struct r#impl {
    r#mut: bool,
    r#fn: u8,
}

#[derive(Clone, Copy, Debug, PartialEq, Eq, CheckedBitPattern, Contiguous, NoUninit)]
#[repr(u8)]
enum r#enum {
    r#loop = 4,
    r#while,
    r#yield,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, NoUninit)]
#[repr(C, u8)]
enum r#struct {
    r#in(u8),
    r#as { r#ref: bool },
}

#[derive(TransparentWrapper)]
#[repr(transparent)]
struct r#box(r#type);

#[test]
fn raw_identifiers_keep_their_names() {
    let value = r#type {
        r#match: 1,
        r#fn: 2,
    };
    assert_eq!(trelmo::cast::<r#type, [u16; 2]>(value), [1, 2]);
    assert!(
        value
            == r#type {
                r#match: 1,
                r#fn: 2
            }
    );
    assert!(
        value
            != r#type {
                r#match: 1,
                r#fn: 3
            }
    );
    assert_eq!(
        checked::try_cast::<[u8; 2], r#impl>([0, 5]),
        Ok(r#impl {
            r#mut: false,
            r#fn: 5
        })
    );
    assert!(checked::try_cast::<[u8; 2], r#impl>([5, 5]).is_err());

    assert_eq!(r#enum::from_integer(5), Some(r#enum::r#while));
    assert_eq!(r#enum::r#yield.into_integer(), 6);
    assert_eq!(checked::try_cast::<u8, r#enum>(4), Ok(r#enum::r#loop));
    assert!(checked::try_cast::<u8, r#enum>(7).is_err());

    assert_eq!(
        checked::try_from_bytes::<r#struct>(&[1, 1]),
        Ok(&r#struct::r#as { r#ref: true })
    );
    assert!(checked::try_from_bytes::<r#struct>(&[1, 2]).is_err());
    assert_eq!(bytes_of(&r#struct::r#in(9)), &[0, 9]);

    assert_eq!(r#box::wrap_ref(&value).0, value);
}

#[derive(Clone, Copy, Debug, Pod, Zeroable, ByteEq)]
#[repr(C)]
struct Größe {
    länge: u32,
    höhe: u32,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, NoUninit)]
#[repr(C)]
struct Schalter {
    geöffnet: bool,
    stufe: u8,
}

#[derive(Clone, Copy, Debug, PartialEq, Eq, CheckedBitPattern, Contiguous, NoUninit, Zeroable)]
#[repr(u16)]
enum Farbe {
    Grün,
    Rötlich,
    Weiß,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, NoUninit)]
#[repr(u8)]
enum Maß {
    Länge(u8),
    Füllung { voll: bool },
}

#[derive(TransparentWrapper)]
#[repr(transparent)]
struct Hülle(Größe);

#[test]
fn non_ascii_identifiers_keep_their_names() {
    let size = Größe {
        länge: 3, höhe: 4
    };
    assert_eq!(trelmo::cast::<Größe, [u32; 2]>(size), [3, 4]);
    assert!(
        size == Größe {
            länge: 3, höhe: 4
        }
    );
    assert!(
        size != Größe {
            länge: 4, höhe: 3
        }
    );
    assert_eq!(
        checked::try_cast::<[u8; 2], Schalter>([1, 2]),
        Ok(Schalter {
            geöffnet: true,
            stufe: 2
        })
    );
    assert!(checked::try_cast::<[u8; 2], Schalter>([2, 2]).is_err());

    assert_eq!(Farbe::from_integer(2), Some(Farbe::Weiß));
    assert_eq!(Farbe::Rötlich.into_integer(), 1);
    assert_eq!(checked::try_cast::<u16, Farbe>(0), Ok(Farbe::Grün));
    assert!(checked::try_cast::<u16, Farbe>(3).is_err());

    assert_eq!(
        checked::try_from_bytes::<Maß>(&[1, 0]),
        Ok(&Maß::Füllung { voll: false })
    );
    assert_eq!(bytes_of(&Maß::Länge(5)), &[0, 5]);
    assert_eq!(Hülle::wrap_ref(&size).0, size);
}

// ---- Doc comments, cfg and other tools' attributes ------------------------

/// A struct with attributes in every position: doc comments, lints, other
/// tools' attributes, deprecation, and fields that `cfg` removes before the
/// derive sees them (a `String` would break `Pod`).
#[rustfmt::skip]
#[allow(clippy::struct_field_names)]
#[derive(Clone, Copy, Debug, Pod, Zeroable, ByteEq)]
#[repr(C)]
#[cfg_attr(test, allow(dead_code))]
struct Annotated {
    /// The first half.
    #[rustfmt::skip]
    #[allow(unused)]
    first: u32,
    #[cfg(any())]
    removed: String,
    /** The second half. */
    #[cfg(test)]
    #[cfg_attr(any(), deprecated)]
    second: u32,
}

/// The same for the checked derive, whose bits type copies field names.
#[rustfmt::skip]
#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, NoUninit, Zeroable)]
#[repr(C)]
struct AnnotatedFlags {
    /// On or off.
    #[rustfmt::skip]
    #[allow(unused)]
    on: bool,
    #[cfg(any())]
    removed: String,
    #[cfg(test)]
    level: u8,
}

/// A fieldless enum with the same mix on its variants.
#[rustfmt::skip]
#[derive(Clone, Copy, Debug, PartialEq, Eq, CheckedBitPattern, Contiguous, NoUninit, Zeroable)]
#[repr(u8)]
#[allow(clippy::enum_variant_names)]
enum Annotations {
    /// Zero.
    #[rustfmt::skip]
    First,
    #[cfg(any())]
    Removed = 9,
    /// One.
    #[allow(unused)]
    #[cfg(test)]
    Second,
    #[doc = "Two."]
    Third,
}

/// An enum with fields with the same mix on variants and fields.
#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, NoUninit)]
#[repr(C, u8)]
enum Event {
    /// A key.
    #[rustfmt::skip]
    Key {
        /// Its code.
        #[allow(unused)]
        code: u8,
        #[cfg(any())]
        name: String,
    },
    #[cfg(any())]
    Removed(String),
    /// A click.
    #[allow(unused)]
    Click(#[rustfmt::skip] bool, #[cfg(any())] String),
}

/// A wrapper whose wrapped field carries attributes; `cfg` removes a field
/// that would otherwise make the wrapper ambiguous.
#[derive(TransparentWrapper)]
#[repr(transparent)]
#[rustfmt::skip]
struct Documented {
    /// The value.
    #[allow(unused)]
    value: u64,
    #[cfg(any())]
    other: u64,
}

#[test]
fn attributes_in_every_position_pass_through() {
    let value = Annotated {
        first: 1,
        second: 2,
    };
    assert_eq!(trelmo::cast::<Annotated, [u32; 2]>(value), [1, 2]);
    assert!(
        value
            != Annotated {
                first: 1,
                second: 3
            }
    );
    assert_eq!(
        checked::try_cast::<[u8; 2], AnnotatedFlags>([1, 3]),
        Ok(AnnotatedFlags { on: true, level: 3 })
    );
    assert!(checked::try_cast::<[u8; 2], AnnotatedFlags>([3, 3]).is_err());
    assert_eq!(bytes_of(&trelmo::zeroed::<AnnotatedFlags>()), &[0, 0]);

    assert_eq!(Annotations::MAX_VALUE, 2);
    assert_eq!(Annotations::from_integer(1), Some(Annotations::Second));
    assert_eq!(Annotations::Third.into_integer(), 2);
    assert!(checked::try_cast::<u8, Annotations>(3).is_err());
    assert_eq!(trelmo::zeroed::<Annotations>(), Annotations::First);

    assert_eq!(
        checked::try_from_bytes::<Event>(&[1, 1]),
        Ok(&Event::Click(true))
    );
    assert!(checked::try_from_bytes::<Event>(&[2, 0]).is_err());
    assert_eq!(bytes_of(&Event::Key { code: 4 }), &[0, 4]);

    assert_eq!(*Documented::peel_ref(Documented::wrap_ref(&7)), 7);
}
