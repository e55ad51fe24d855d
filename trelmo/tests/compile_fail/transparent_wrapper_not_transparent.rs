use trelmo::TransparentWrapper;

#[derive(TransparentWrapper)] //~ ERROR 10: TransparentWrapper requires the struct to be #[repr(transparent)]
#[repr(C)]
pub struct Meters(f64);
