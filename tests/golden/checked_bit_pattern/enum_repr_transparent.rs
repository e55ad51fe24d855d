// derive: CheckedBitPattern
#[repr(transparent)]
pub(crate) enum E {
    A(u32),
}
