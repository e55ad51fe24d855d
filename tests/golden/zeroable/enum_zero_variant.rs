// derive: Zeroable
#[repr(i8)]
enum Level {
    Low(u16) = -1,
    Off { reason: u8, code: u32 },
    High(char),
}
