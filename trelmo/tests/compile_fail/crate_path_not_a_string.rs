use trelmo::AnyBitPattern;

#[derive(Clone, Copy, AnyBitPattern)] //~ ERROR 23: Expected trelmo `crate` attribute to be a string
#[trelmo(crate = trelmo)]
pub struct S {
    a: u32,
}
