// derive: NoUninit
#[repr(C, u8)]
enum Message {
    /// Nothing to say.
    Quiet = 2,
    Value(u8),
    Pair { a: u8, b: [u8; 1] },
}
