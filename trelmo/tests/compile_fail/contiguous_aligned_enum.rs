use trelmo::Contiguous;

// `from_integer` needs the enum to be exactly as large as its integer.
#[derive(Clone, Copy, Contiguous)] //~ ERROR 23: derive(Contiguous) was applied to a type with padding
#[repr(u8, align(4))]
pub enum Level {
    Low,
    High,
}
