// derive: CheckedBitPattern
#[repr(C)]
enum Big {
    A = 0,
    B = 0xFFFF_FFFF,
}
