// derive: NoUninit
#[repr(u8, align(4))]
enum Level {
    Low,
    High,
}
