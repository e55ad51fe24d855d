// extern: tm
//! `#[derive(CheckedBitPattern)]` with the trait library as a renamed
//! dependency (`tm = { package = "trelmo", ... }`): `::trelmo` does not
//! resolve here, so the types the derive generates must name `tm` in their
//! own nested derives too.

use tm::checked;

#[derive(Clone, Copy, Debug, PartialEq, tm::CheckedBitPattern)]
#[trelmo(crate = "tm")]
#[repr(C)]
struct Flagged {
    flag: bool,
    level: u8,
}

#[derive(Clone, Copy, Debug, PartialEq, tm::CheckedBitPattern)]
#[trelmo(crate = "tm")]
#[repr(u8)]
enum Level {
    Low = 1,
    High = 3,
}

#[derive(Clone, Copy, Debug, PartialEq, tm::CheckedBitPattern)]
#[trelmo(crate = "tm")]
#[repr(u8)]
enum TagFirst {
    Empty,
    Flag(bool),
    Level { level: Level },
}

#[derive(Clone, Copy, Debug, PartialEq, tm::CheckedBitPattern)]
#[trelmo(crate = "tm")]
#[repr(C)]
enum TagAndPayload {
    Int(u32),
    Char(char),
}

#[derive(Clone, Copy, Debug, PartialEq, tm::CheckedBitPattern)]
#[trelmo(crate = "tm")]
#[repr(C, u8)]
enum SmallTag {
    Flag(bool),
    Byte(u8),
}

#[derive(Clone, Copy, Debug, PartialEq, tm::CheckedBitPattern)]
#[trelmo(crate = "tm")]
#[repr(transparent)]
enum Wrapped {
    Only(Flagged),
}

fn main() {
    assert_eq!(
        checked::try_cast::<[u8; 2], Flagged>([1, 9]),
        Ok(Flagged {
            flag: true,
            level: 9
        })
    );
    assert!(checked::try_cast::<[u8; 2], Flagged>([2, 9]).is_err());
    assert_eq!(checked::try_cast::<u8, Level>(3), Ok(Level::High));
    assert!(checked::try_cast::<u8, Level>(2).is_err());
    assert_eq!(
        checked::try_cast::<[u8; 2], TagFirst>([2, 1]),
        Ok(TagFirst::Level { level: Level::Low })
    );
    assert!(checked::try_cast::<[u8; 2], TagFirst>([2, 2]).is_err());
    assert!(checked::try_cast::<[u8; 2], TagFirst>([3, 0]).is_err());
    let mut bytes = [0u8; 8];
    bytes[..4].copy_from_slice(&1u32.to_ne_bytes());
    bytes[4..].copy_from_slice(&0x41u32.to_ne_bytes());
    assert_eq!(
        checked::try_cast::<[u8; 8], TagAndPayload>(bytes),
        Ok(TagAndPayload::Char('A'))
    );
    bytes[4..].copy_from_slice(&0xd800u32.to_ne_bytes());
    assert!(checked::try_cast::<[u8; 8], TagAndPayload>(bytes).is_err());
    assert_eq!(
        checked::try_cast::<[u8; 2], SmallTag>([1, 7]),
        Ok(SmallTag::Byte(7))
    );
    assert!(checked::try_cast::<[u8; 2], SmallTag>([0, 7]).is_err());
    assert_eq!(
        checked::try_cast::<[u8; 2], Wrapped>([0, 4]),
        Ok(Wrapped::Only(Flagged {
            flag: false,
            level: 4
        }))
    );
    assert!(checked::try_cast::<[u8; 2], Wrapped>([5, 4]).is_err());
}
