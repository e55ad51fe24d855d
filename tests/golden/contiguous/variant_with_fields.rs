// derive: Contiguous
#[repr(u8)]
enum Shape {
    Dot,
    Line(u8),
}
