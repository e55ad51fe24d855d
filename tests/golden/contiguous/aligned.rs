// derive: Contiguous
#[repr(u16, align(2))]
enum Level {
    Low,
    High,
}
