// derive: Pod
#[repr(C)]
pub struct Pair {
    a: u32,
    pub b: [u8; 4],
}
