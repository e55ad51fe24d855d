// derive: CheckedBitPattern
#[repr(C)]
struct Z;
