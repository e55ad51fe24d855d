use trelmo::CheckedBitPattern;

#[derive(Clone, Copy, CheckedBitPattern)] //~ ERROR 23: enums with more than one variant cannot be transparent
#[repr(transparent)]
pub enum Either {
    Left(u32),
    Right(u32),
}
