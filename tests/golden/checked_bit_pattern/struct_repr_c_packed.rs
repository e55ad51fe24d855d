// derive: CheckedBitPattern
#[repr(C, packed)]
struct Packed {
    a: u8,
    b: u32,
}
