// The fieldless twin of a tagged enum carries no derive, so helper
// attributes of the user's other derives must not follow the variants there.
use trelmo::{CheckedBitPattern, NoUninit, Zeroable};

#[derive(Clone, Copy, Default, CheckedBitPattern)]
#[repr(C)]
enum Tagged {
    /// The default.
    #[default]
    #[allow(unused)]
    Empty,
    Byte(u8),
}

#[derive(Clone, Copy, NoUninit, Zeroable)]
#[repr(u8)]
enum Pair {
    #[zeroable(bound = "")]
    #[rustfmt::skip]
    First(u8),
    Second(u8),
}

fn main() {
    let byte = Tagged::Byte(3);
    // A C enum's tag is a C int, followed by the variant's fields.
    assert_eq!(core::mem::size_of::<Tagged>(), 8);
    let mut bytes = [0u8; 8];
    bytes[..4].copy_from_slice(&1i32.to_ne_bytes());
    bytes[4] = 3;
    let checked: Tagged = trelmo::checked::pod_read_unaligned(&bytes);
    assert!(matches!((byte, checked), (Tagged::Byte(3), Tagged::Byte(3))));
    assert!(matches!(Tagged::default(), Tagged::Empty));
    assert_eq!(trelmo::bytes_of(&Pair::zeroed()), &[0, 0]);
    assert_eq!(trelmo::bytes_of(&Pair::Second(7)), &[1, 7]);
}
