// Every derive in a scope that redefines what generated code could name
// through it: the prelude's `Option` and `bool`, primitive types, the
// macros `assert!` and `matches!`, and constants, statics and unit structs
// named like the bindings a derive introduces. None of it may change what
// the generated code means.
#![allow(dead_code, non_camel_case_types, non_upper_case_globals)]
#![allow(unused_macros, clippy::all)]

use trelmo::checked;
use trelmo::{
    AnyBitPattern, ByteEq, ByteHash, CheckedBitPattern, Contiguous, NoUninit, Pod,
    TransparentWrapper, Zeroable,
};

// The prelude's names, taken.
enum Option {}
type bool = u8;
macro_rules! assert {
    ($($tokens:tt)*) => {};
}
macro_rules! matches {
    ($($tokens:tt)*) => {
        true
    };
}

// Names a derive could bind, as constants.
const bits: u8 = 1;
const payload: u8 = 1;
const value: u8 = 1;
const f: u8 = 1;
const debug_struct: u8 = 1;
const other: u8 = 1;
const data: u8 = 1;
// A static can be no binding's name at all.
static state: u8 = 1;

#[derive(Clone, Copy, Debug, Pod, Zeroable, ByteEq, ByteHash)]
#[repr(C)]
struct Header {
    magic: [u8; 4],
    length: u32,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, NoUninit)]
#[repr(C)]
struct Flagged {
    flag: core::primitive::bool,
    level: u8,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, Contiguous, NoUninit)]
#[repr(u8)]
enum Level {
    // Variants named like the traits' own items.
    MIN_VALUE = 1,
    Int,
    MAX_VALUE,
    Bits,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8)]
enum Sparse {
    A = 1,
    B = 5,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8)]
enum TagFirst {
    Empty,
    Level(Level),
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C)]
enum Tagged {
    Byte(u8),
    Flag(core::primitive::bool),
}

#[derive(AnyBitPattern, Clone, Copy)]
#[repr(C)]
struct Pair(u16, u16);

#[derive(TransparentWrapper)]
#[repr(transparent)]
struct Meters(f32);

// A primitive type's name, redefined: the tag of `#[repr(u8)]` is still a
// byte, whatever `u8` means here.
mod wide_u8 {
    #![allow(non_camel_case_types)]
    use trelmo::CheckedBitPattern;

    pub type u8 = u16;

    #[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
    #[repr(u8)]
    pub enum Wide {
        Small(u8),
        Empty,
    }
}

// Unit structs named like the bindings.
mod unit_structs {
    #![allow(non_camel_case_types)]
    use trelmo::{ByteEq, ByteHash, CheckedBitPattern, Contiguous, NoUninit};

    pub struct bits;
    pub struct payload;
    pub struct value;
    pub struct f;
    pub struct debug_struct;
    pub struct other;
    pub struct data;
    pub struct state;

    #[derive(Clone, Copy, Debug, CheckedBitPattern, Contiguous, NoUninit)]
    #[derive(ByteEq, ByteHash)]
    #[repr(u8)]
    pub enum Mode {
        On,
        Off,
    }

    #[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
    #[repr(u8)]
    pub enum Choice {
        Mode(Mode),
        Byte(u8),
    }
}

fn main() {
    let header = Header { magic: *b"TRLM", length: 8 };
    core::assert_eq!(trelmo::bytes_of(&header).len(), 8);
    core::assert!(header == header);

    core::assert_eq!(
        checked::try_cast::<[u8; 2], Flagged>([1, 7]),
        Ok(Flagged { flag: true, level: 7 })
    );
    core::assert!(checked::try_cast::<[u8; 2], Flagged>([2, 7]).is_err());
    // The local `matches!` would accept anything.
    core::assert!(checked::try_cast::<u8, Sparse>(3).is_err());
    core::assert_eq!(checked::try_cast::<u8, Sparse>(5), Ok(Sparse::B));
    core::assert_eq!(checked::try_cast::<u8, Level>(4), Ok(Level::Bits));
    core::assert!(checked::try_cast::<u8, Level>(0).is_err());
    core::assert_eq!(Level::from_integer(2), Some(Level::Int));
    core::assert_eq!(<Level as Contiguous>::MIN_VALUE, 1);
    core::assert_eq!(<Level as Contiguous>::MAX_VALUE, 4);
    core::assert_eq!(Level::MAX_VALUE.into_integer(), 3);
    core::assert_eq!(
        checked::try_cast::<[u8; 2], TagFirst>([1, 3]),
        Ok(TagFirst::Level(Level::MAX_VALUE))
    );
    core::assert!(checked::try_cast::<[u8; 2], TagFirst>([1, 9]).is_err());
    let mut tagged = [0u8; 8];
    tagged[..4].copy_from_slice(&1i32.to_ne_bytes());
    tagged[4] = 1;
    core::assert_eq!(
        checked::try_cast::<[u8; 8], Tagged>(tagged),
        Ok(Tagged::Flag(true))
    );
    core::assert_eq!(trelmo::cast::<u32, Pair>(0).0, 0);
    core::assert_eq!(Meters::wrap(1.5).0, 1.5);

    // Tag, padding, then a 16-bit field.
    core::assert_eq!(core::mem::size_of::<wide_u8::Wide>(), 4);
    let mut wide = [0u8; 4];
    wide[2..].copy_from_slice(&300u16.to_ne_bytes());
    core::assert_eq!(
        checked::try_cast::<[u8; 4], wide_u8::Wide>(wide),
        Ok(wide_u8::Wide::Small(300))
    );
    wide[0] = 2;
    core::assert!(checked::try_cast::<[u8; 4], wide_u8::Wide>(wide).is_err());

    use unit_structs::{Choice, Mode};
    core::assert_eq!(Mode::from_integer(1), Some(Mode::Off));
    core::assert!(Mode::On == Mode::On);
    core::assert_eq!(
        checked::try_cast::<[u8; 2], Choice>([0, 1]),
        Ok(Choice::Mode(Mode::Off))
    );
    core::assert!(checked::try_cast::<[u8; 2], Choice>([0, 2]).is_err());
}
