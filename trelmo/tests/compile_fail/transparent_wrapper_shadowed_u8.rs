#![allow(non_camel_case_types)]
use trelmo::TransparentWrapper;

// With `u8` redefined as `()`, the assertion that the wrapped field is the
// one with a size must still hold: here it is `b`, not the `Unit` named.
type u8 = ();
type Unit = ();

#[derive(TransparentWrapper)] //~ ERROR 10: transparent struct needs at most one field with non-trivial size or alignment
#[repr(transparent)]
#[transparent(Unit)]
pub struct Wrapper {
    a: Unit,
    b: u32,
}
