// derive: TransparentWrapper
#[repr(transparent)]
pub struct Meters(f64);
