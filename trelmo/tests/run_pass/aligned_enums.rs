// Enums with `align(N)`: the bits types carry the alignment, so a checked
// cast sees the enum's true layout, alone or as a field; an alignment that
// adds no padding is accepted by the derives that assert that.
use trelmo::{checked, CheckedBitPattern, Contiguous, NoUninit, Zeroable};

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, Zeroable)]
#[repr(u8, align(4))]
enum Padded {
    A,
    B,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C, align(8))]
enum CPadded {
    A = 1,
    B = 2,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8, align(4))]
enum WithFields {
    A(u8, u16),
    B(bool, u16),
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C)]
struct Holder {
    first: Padded,
    second: u8,
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern, NoUninit, Contiguous)]
#[repr(u16, align(2))]
enum Exact {
    A,
    B,
}

fn main() {
    assert_eq!(core::mem::size_of::<<Padded as CheckedBitPattern>::Bits>(), 4);
    assert_eq!(core::mem::align_of::<<Padded as CheckedBitPattern>::Bits>(), 4);
    assert_eq!(checked::try_cast::<[u8; 4], Padded>([1, 0, 0, 0]), Ok(Padded::B));
    assert!(checked::try_cast::<[u8; 4], Padded>([2, 0, 0, 0]).is_err());
    assert_eq!(core::mem::size_of::<<CPadded as CheckedBitPattern>::Bits>(), 8);
    let mut c = [0u8; 8];
    c[..4].copy_from_slice(&2i32.to_ne_bytes());
    assert_eq!(checked::try_cast::<[u8; 8], CPadded>(c), Ok(CPadded::B));
    assert_eq!(
        checked::try_cast::<[u8; 4], WithFields>([1, 1, 5, 0]),
        Ok(WithFields::B(true, u16::from_ne_bytes([5, 0])))
    );
    // The field after the padded enum lies at offset 4.
    assert_eq!(core::mem::size_of::<Holder>(), 8);
    assert_eq!(
        checked::try_cast::<[u8; 8], Holder>([1, 0, 0, 0, 9, 0, 0, 0]),
        Ok(Holder { first: Padded::B, second: 9 })
    );
    assert!(checked::try_cast::<[u8; 8], Holder>([3, 0, 0, 0, 9, 0, 0, 0]).is_err());
    assert_eq!(trelmo::bytes_of(&Exact::B).len(), 2);
    assert_eq!(Exact::from_integer(1), Some(Exact::B));
}
