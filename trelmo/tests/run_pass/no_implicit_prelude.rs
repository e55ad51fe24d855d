// Every derive inside a module without the prelude: the generated code
// names everything from the root.
#[no_implicit_prelude]
mod bare {
    #[derive(
        ::core::clone::Clone,
        ::core::marker::Copy,
        ::core::fmt::Debug,
        ::core::cmp::PartialEq,
        ::trelmo::Pod,
        ::trelmo::Zeroable,
        ::trelmo::ByteHash
    )]
    #[repr(C)]
    pub struct Header {
        pub magic: [u8; 4],
        pub length: u32,
    }

    #[derive(::core::clone::Clone, ::core::marker::Copy, ::trelmo::AnyBitPattern)]
    #[repr(C)]
    pub struct Pair(pub u16, pub u16);

    #[derive(
        ::core::clone::Clone,
        ::core::marker::Copy,
        ::core::fmt::Debug,
        ::trelmo::CheckedBitPattern,
        ::trelmo::NoUninit,
        ::trelmo::ByteEq
    )]
    #[repr(C)]
    pub struct Flagged {
        pub flag: bool,
        pub level: u8,
    }

    #[derive(
        ::core::clone::Clone,
        ::core::marker::Copy,
        ::core::fmt::Debug,
        ::core::cmp::PartialEq,
        ::trelmo::CheckedBitPattern,
        ::trelmo::Contiguous,
        ::trelmo::NoUninit,
        ::trelmo::Zeroable
    )]
    #[repr(u8)]
    pub enum Level {
        Low,
        High,
    }

    #[derive(
        ::core::clone::Clone,
        ::core::marker::Copy,
        ::core::fmt::Debug,
        ::core::cmp::PartialEq,
        ::trelmo::CheckedBitPattern,
        ::trelmo::NoUninit
    )]
    #[repr(C, u8)]
    pub enum Choice {
        Level(Level),
        Byte(u8),
    }

    #[derive(
        ::core::clone::Clone,
        ::core::marker::Copy,
        ::core::fmt::Debug,
        ::core::cmp::PartialEq,
        ::trelmo::CheckedBitPattern
    )]
    #[repr(u8)]
    pub enum TagFirst {
        Empty,
        Level(Level),
    }

    #[derive(::trelmo::TransparentWrapper)]
    #[repr(transparent)]
    pub struct Meters(pub f32);
}

use trelmo::{checked, Contiguous, TransparentWrapper};

fn main() {
    let header = bare::Header { magic: *b"TRLM", length: 8 };
    assert_eq!(trelmo::bytes_of(&header).len(), 8);
    assert_eq!(trelmo::cast::<u32, bare::Pair>(0).0, 0);
    assert_eq!(
        checked::try_cast::<[u8; 2], bare::Flagged>([1, 7]),
        Ok(bare::Flagged { flag: true, level: 7 })
    );
    assert_eq!(bare::Level::from_integer(1), Some(bare::Level::High));
    assert_eq!(
        checked::try_cast::<[u8; 2], bare::Choice>([0, 1]),
        Ok(bare::Choice::Level(bare::Level::High))
    );
    assert_eq!(
        checked::try_cast::<[u8; 2], bare::TagFirst>([1, 0]),
        Ok(bare::TagFirst::Level(bare::Level::Low))
    );
    assert_eq!(bare::Meters::wrap(2.0).0, 2.0);
}
