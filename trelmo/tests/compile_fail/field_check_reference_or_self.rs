use trelmo::{AnyBitPattern, NoUninit};

// A field's type that is a reference, or that names `Self`: each error
// stands at the field's type.
#[derive(Clone, Copy, NoUninit)]
#[repr(C)]
pub struct Borrowed {
    bytes: &'static [u8; 4], //~ ERROR 12: the trait bound `&'static [u8; 4]: NoUninit` is not satisfied
}

#[derive(Clone, Copy, AnyBitPattern)]
pub struct Node {
    value: u32,
    next: *const Self, //~ ERROR 11: the trait bound `*const Node: AnyBitPattern` is not satisfied
}
