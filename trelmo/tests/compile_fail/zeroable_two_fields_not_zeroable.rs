use trelmo::Zeroable;

// Each failing field reports its own bound at its own type.
#[derive(Clone, Copy, Zeroable)]
pub struct Pair<T> {
    a: T,
    b: &'static u8, //~ ERROR 8: the trait bound `&'static u8: Zeroable` is not satisfied
    c: u16,
    d: core::num::NonZeroU8, //~ ERROR 8: the trait bound `NonZero<u8>: Zeroable` is not satisfied
}
