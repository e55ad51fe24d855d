//! `#[derive(Contiguous)]` end to end: for every integer representation,
//! `from_integer` accepts exactly the integers of the discriminant range
//! (every value of `u8` and `i8`, the values around the range and at the
//! type's ends otherwise), and `into_integer` gives them back.
#![cfg(feature = "derive")]

use trelmo::Contiguous;

// Checks `from_integer` for each of `$values` against the variants' own
// discriminants (`as` casts), and `into_integer` on each hit.
macro_rules! check_conversions {
    ($enum:ident: $int:ty, [$($variant:ident),*], $values:expr) => {{
        let all = [$($enum::$variant),*];
        let mut reached = vec![false; all.len()];
        for value in $values {
            let value: $int = value;
            let expected = all.iter().position(|&v| v as $int == value);
            assert_eq!($enum::from_integer(value), expected.map(|i| all[i]), "{}", value);
            if let Some(i) = expected {
                assert_eq!(all[i].into_integer(), value);
                reached[i] = true;
            }
        }
        assert!(reached.iter().all(|&r| r), "every variant is reached");
    }};
}

// The values from `min - 4` to `max + 4` and both ends of the type.
macro_rules! around {
    ($int:ty, $min:expr, $max:expr) => {
        ($min.saturating_sub(4)..=$max.saturating_add(4)).chain([
            <$int>::MIN,
            <$int>::MIN + 1,
            <$int>::MAX - 1,
            <$int>::MAX,
        ])
    };
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(u8)]
enum Digit {
    Six = b'\x06',
    Three = 3,
    Four,
    Five,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(u8)]
enum Top {
    A = 0xfe,
    B,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(i8)]
enum Level {
    Low = -2,
    Mid,
    High,
    Top,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(i8)]
enum Bottom {
    Min = -128,
    Next,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(u16)]
enum Single {
    Only = 7,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(i32)]
enum Around {
    A = -1,
    B,
    C,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(u64)]
enum Huge {
    A = 18446744073709551614,
    B,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(i64)]
enum Negative {
    A = -9223372036854775808,
    B,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(i128)]
enum Wide {
    A = -170141183460469231731687303715884105727,
    B,
    C,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(u128)]
enum Unsigned {
    A,
    B,
    C,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(usize)]
enum Index {
    A = 10,
    B,
}

#[derive(Contiguous, Clone, Copy, Debug, PartialEq)]
#[repr(isize)]
enum Offset {
    A = -1,
    B = -0,
}

#[test]
fn constants_are_the_range() {
    assert_eq!((Digit::MIN_VALUE, Digit::MAX_VALUE), (3, 6));
    assert_eq!((Level::MIN_VALUE, Level::MAX_VALUE), (-2, 1));
    assert_eq!(
        (Bottom::MIN_VALUE, Bottom::MAX_VALUE),
        (i8::MIN, i8::MIN + 1)
    );
    assert_eq!((Single::MIN_VALUE, Single::MAX_VALUE), (7, 7));
    assert_eq!((Huge::MIN_VALUE, Huge::MAX_VALUE), (u64::MAX - 1, u64::MAX));
    assert_eq!(
        (Wide::MIN_VALUE, Wide::MAX_VALUE),
        (i128::MIN + 1, i128::MIN + 3)
    );
}

#[test]
fn every_byte_value() {
    check_conversions!(Digit: u8, [Six, Three, Four, Five], 0..=u8::MAX);
    check_conversions!(Top: u8, [A, B], 0..=u8::MAX);
    check_conversions!(Level: i8, [Low, Mid, High, Top], i8::MIN..=i8::MAX);
    check_conversions!(Bottom: i8, [Min, Next], i8::MIN..=i8::MAX);
}

#[test]
fn values_around_wider_ranges() {
    check_conversions!(Single: u16, [Only], around!(u16, 7u16, 7u16));
    check_conversions!(Around: i32, [A, B, C], around!(i32, -1i32, 1i32));
    check_conversions!(Huge: u64, [A, B], around!(u64, u64::MAX - 1, u64::MAX));
    check_conversions!(Negative: i64, [A, B], around!(i64, i64::MIN, i64::MIN + 1));
    check_conversions!(Wide: i128, [A, B, C], around!(i128, i128::MIN + 1, i128::MIN + 3));
    check_conversions!(Unsigned: u128, [A, B, C], around!(u128, 0u128, 2u128));
    check_conversions!(Index: usize, [A, B], around!(usize, 10usize, 11usize));
    check_conversions!(Offset: isize, [A, B], around!(isize, -1isize, 0isize));
}
