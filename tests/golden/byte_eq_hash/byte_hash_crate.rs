// derive: ByteHash
#[trelmo(crate = "other::path")]
#[repr(C)]
struct Sample {
    a: u32,
    b: f32,
}
