use trelmo::CheckedBitPattern;

#[derive(Clone, Copy, CheckedBitPattern)] //~ ERROR 23: CheckedBitPattern can only be derived on enums and structs
#[repr(C)]
pub union Word {
    int: u32,
    float: f32,
}
