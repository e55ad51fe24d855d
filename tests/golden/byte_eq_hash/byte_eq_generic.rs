// derive: ByteEq
#[repr(C)]
struct Pair<T: Copy, const N: usize> where T: 'static {
    a: [T; N],
    b: f32,
}
