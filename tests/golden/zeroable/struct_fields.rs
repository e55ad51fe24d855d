// derive: Zeroable
pub struct Header<T> {
    magic: [u8; 4],
    pub len: T,
}
