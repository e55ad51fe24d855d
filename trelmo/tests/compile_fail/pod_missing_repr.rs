use trelmo::Pod;

#[derive(Clone, Copy, Pod)] //~ ERROR 23: Pod requires the type to be #[repr(C)] or #[repr(transparent)]
pub struct S {
    a: u32,
}
