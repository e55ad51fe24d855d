// extern: hidden_trelmo
// helper: trelmo_reexport.rs
//! `#[derive(CheckedBitPattern)]` through a re-export from a second crate:
//! this crate names the trait library only as `trelmo_reexport::lib`, so
//! the types the derive generates must name that path in their own nested
//! derives too.

use trelmo_reexport::lib::checked;
use trelmo_reexport::lib::CheckedBitPattern;

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[trelmo(crate = "trelmo_reexport::lib")]
#[repr(C)]
struct Pair {
    on: bool,
    off: bool,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[trelmo(crate = "trelmo_reexport::lib")]
#[repr(u8)]
enum TagFirst {
    Empty,
    Pair(Pair),
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[trelmo(crate = "trelmo_reexport::lib")]
#[repr(C)]
enum TagAndPayload {
    Byte(u8),
    Flag(bool),
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[trelmo(crate = "trelmo_reexport::lib")]
#[repr(transparent)]
enum Wrapped {
    Only(char),
}

fn main() {
    assert_eq!(
        checked::try_cast::<[u8; 3], TagFirst>([1, 1, 0]),
        Ok(TagFirst::Pair(Pair {
            on: true,
            off: false
        }))
    );
    assert!(checked::try_cast::<[u8; 3], TagFirst>([1, 1, 2]).is_err());
    assert!(checked::try_cast::<[u8; 3], TagFirst>([2, 0, 0]).is_err());

    let mut bytes = [0u8; 8];
    bytes[..4].copy_from_slice(&1u32.to_ne_bytes());
    bytes[4] = 1;
    assert_eq!(
        checked::try_cast::<[u8; 8], TagAndPayload>(bytes),
        Ok(TagAndPayload::Flag(true))
    );
    bytes[4] = 2;
    assert!(checked::try_cast::<[u8; 8], TagAndPayload>(bytes).is_err());
    assert_eq!(
        checked::try_cast::<u32, Wrapped>('z' as u32),
        Ok(Wrapped::Only('z'))
    );
    assert!(checked::try_cast::<u32, Wrapped>(0xdfff).is_err());
}
