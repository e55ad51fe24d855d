use trelmo::TransparentWrapper;

#[derive(TransparentWrapper)] //~ ERROR 10: transparent struct needs at most one field with non-trivial size or alignment
#[repr(transparent)]
#[transparent(u32)]
pub struct Tagged {
    value: u32,
    extra: u8,
}
