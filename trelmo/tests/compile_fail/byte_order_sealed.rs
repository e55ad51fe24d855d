// A third byte order is refused: the trait is sealed.
use trelmo::byte_order::ByteOrder;

#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct MiddleEndian;

// SAFETY: a unit struct.
unsafe impl trelmo::Zeroable for MiddleEndian {}
// SAFETY: a unit struct.
unsafe impl trelmo::Pod for MiddleEndian {}

impl ByteOrder for MiddleEndian { //~ ERROR 20: Sealed` is not satisfied
    const IS_BIG_ENDIAN: bool = false;
}
