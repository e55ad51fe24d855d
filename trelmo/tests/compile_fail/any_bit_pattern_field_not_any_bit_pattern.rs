use trelmo::AnyBitPattern;

#[derive(Clone, Copy, AnyBitPattern)]
pub struct S {
    a: u32,
    b: bool, //~ ERROR 8: the trait bound `bool: AnyBitPattern` is not satisfied
}
