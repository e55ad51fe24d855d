use trelmo::Pod;

#[derive(Clone, Copy, Pod)]
#[repr(C, C)] //~ ERROR 12: unexpected end of input, duplicate representation hint
pub struct S {
    a: u32,
}
