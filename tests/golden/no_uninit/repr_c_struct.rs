// derive: NoUninit
#[repr(C)]
struct Point {
    x: u32,
    y: u32,
}
