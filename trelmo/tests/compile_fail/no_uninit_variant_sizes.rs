use trelmo::NoUninit;

#[derive(Clone, Copy, NoUninit)] //~ ERROR 23: derive(NoUninit) was applied to a type with padding
#[repr(u8)]
pub enum Shape {
    Dot(u8),
    Line(u8, u8),
}
