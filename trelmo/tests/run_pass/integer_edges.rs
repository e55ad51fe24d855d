// Discriminants read as the compiler lays the tag out: an unsigned type
// counts on past the signed maximum, and a C enum with no negative value
// and one above `i32::MAX` gets an `unsigned int` tag.
use trelmo::{checked, CheckedBitPattern, Contiguous};

#[derive(Clone, Copy, Debug, PartialEq, Contiguous, CheckedBitPattern)]
#[repr(u128)]
enum Top {
    Below = 170141183460469231731687303715884105727,
    Above,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C)]
enum Big {
    A = 0,
    B = 0xFFFF_FFFF,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C, u32)]
enum BigWithFields {
    Low(u8) = 1,
    High(u8) = 0x8000_0000,
}

fn main() {
    let above = 1u128 << 127;
    assert_eq!(Top::MAX_VALUE, above);
    assert_eq!(Top::from_integer(above), Some(Top::Above));
    assert_eq!(Top::from_integer(0), None);
    assert_eq!(checked::try_cast::<u128, Top>(above), Ok(Top::Above));
    assert!(checked::try_cast::<u128, Top>(above + 1).is_err());

    assert_eq!(core::mem::size_of::<Big>(), 4);
    assert_eq!(checked::try_cast::<u32, Big>(0xFFFF_FFFF), Ok(Big::B));
    assert!(checked::try_cast::<u32, Big>(1).is_err());

    let mut bytes = [0u8; 8];
    bytes[..4].copy_from_slice(&0x8000_0000u32.to_ne_bytes());
    bytes[4] = 9;
    assert_eq!(
        checked::try_cast::<[u8; 8], BigWithFields>(bytes),
        Ok(BigWithFields::High(9))
    );
}
