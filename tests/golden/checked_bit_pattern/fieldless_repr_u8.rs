// derive: CheckedBitPattern
#[repr(u8)]
enum E {
    A = 1,
    B = 5,
    C = 3,
}
