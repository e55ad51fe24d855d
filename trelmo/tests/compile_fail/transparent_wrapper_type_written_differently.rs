use trelmo::TransparentWrapper;

#[derive(TransparentWrapper)] //~ ERROR 10: TransparentWrapper must have one field of the wrapped type
#[repr(transparent)]
#[transparent(u16)]
pub struct Port {
    number: core::primitive::u16,
    marker: (),
}
