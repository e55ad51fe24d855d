use trelmo::TransparentWrapper;

pub struct Marker;

#[derive(TransparentWrapper)]
#[repr(transparent)]
#[transparent(u32)]
pub struct Tagged {
    value: u32,
    marker: Marker, //~ ERROR 13: the trait bound `Marker: Zeroable` is not satisfied
}
