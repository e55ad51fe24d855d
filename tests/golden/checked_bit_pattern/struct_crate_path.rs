// derive: CheckedBitPattern
#[trelmo(crate = "reexport::lib")]
#[repr(C)]
struct S(bool);
