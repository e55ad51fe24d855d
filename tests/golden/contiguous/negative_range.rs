// derive: Contiguous
#[repr(i8)]
pub enum Level {
    Low = -2,
    Mid,
    High,
    Top,
}
