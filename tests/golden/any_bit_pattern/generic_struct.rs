// derive: AnyBitPattern
#[repr(C)]
pub struct Pair<'a, T: Copy, const N: usize>
where
    T: Clone,
{
    first: [T; N],
    second: &'a u8,
}
