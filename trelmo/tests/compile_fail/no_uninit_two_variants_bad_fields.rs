use trelmo::NoUninit;

#[derive(Clone, Copy)]
pub struct Opaque(u8);

#[derive(Clone, Copy)]
pub struct Handle(u8);

// Each variant's failing field reports its own bound at its own type.
#[derive(Clone, Copy, NoUninit)]
#[repr(u8)]
pub enum Event {
    Open(u8, Opaque), //~ ERROR 14: the trait bound `Opaque: NoUninit` is not satisfied
    Close { handle: Handle, code: u8 }, //~ ERROR 21: the trait bound `Handle: NoUninit` is not satisfied
    Tick(u8, u8),
}
