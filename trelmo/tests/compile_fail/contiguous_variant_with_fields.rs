use trelmo::Contiguous;

#[derive(Clone, Copy, Contiguous)]
#[repr(u8)] //~ ERROR 1: Only fieldless enums are supported
pub enum Shape {
    Dot,
    Line(u8),
}
