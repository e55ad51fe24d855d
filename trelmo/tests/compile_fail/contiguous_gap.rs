use trelmo::Contiguous;

#[derive(Clone, Copy, Contiguous)] //~ ERROR 23: Contiguous requires the enum discriminants to be contiguous
#[repr(u8)]
pub enum Gap {
    A = 0,
    B = 2,
}
