// derive: CheckedBitPattern
#[repr(transparent)]
struct W(char);
