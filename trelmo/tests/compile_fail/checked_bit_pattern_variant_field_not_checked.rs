// no other errors
// In every layout of an enum with fields, a variant's field without the
// impl gives its one error, at its type: the variants union and bits types
// that name the variant's bits stay silent.
use trelmo::CheckedBitPattern;

#[derive(Clone, Copy)]
pub struct Unchecked(u8);

#[derive(Clone, Copy, CheckedBitPattern)]
#[repr(u8)]
pub enum TagFirst {
    A(u8, Unchecked), //~ ERROR 11: the trait bound `Unchecked: CheckedBitPattern` is not satisfied
    B { x: u16 },
}

#[derive(Clone, Copy, CheckedBitPattern)]
#[repr(C)]
pub enum TagAndPayload {
    A(u16),
    B { x: Unchecked }, //~ ERROR 12: the trait bound `Unchecked: CheckedBitPattern` is not satisfied
}

#[derive(Clone, Copy, CheckedBitPattern)]
#[repr(C, u16)]
pub enum SizedTag {
    A { x: u8, y: Unchecked }, //~ ERROR 19: the trait bound `Unchecked: CheckedBitPattern` is not satisfied
}

#[derive(Clone, Copy, CheckedBitPattern)]
#[repr(transparent)]
pub enum Transparent {
    Only(Unchecked), //~ ERROR 10: the trait bound `Unchecked: CheckedBitPattern` is not satisfied
}
