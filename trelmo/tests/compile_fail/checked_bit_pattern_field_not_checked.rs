// no other errors
// The field's own missing impl is the one error: the generated bits struct,
// its impls and its Debug impl stay silent instead of failing again in
// terms of `AnyBitPattern`, `Pod` or `Debug`.
use trelmo::CheckedBitPattern;

#[derive(Clone, Copy)]
pub struct Unchecked(u8);

#[derive(Clone, Copy, CheckedBitPattern)]
#[repr(C)]
pub struct Packet {
    kind: u8,
    body: Unchecked, //~ ERROR 11: the trait bound `Unchecked: CheckedBitPattern` is not satisfied
    flag: bool,
}

#[derive(Clone, Copy, CheckedBitPattern)]
#[repr(transparent)]
pub struct Wrapper([Unchecked; 2]); //~ ERROR 20: the trait bound `[Unchecked; 2]: CheckedBitPattern` is not satisfied

#[derive(Clone, Copy, CheckedBitPattern)]
#[repr(C, packed)]
pub struct Packed(u32, Unchecked); //~ ERROR 24: the trait bound `Unchecked: CheckedBitPattern` is not satisfied
