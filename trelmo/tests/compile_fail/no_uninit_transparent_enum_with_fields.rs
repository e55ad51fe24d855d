use trelmo::NoUninit;

#[derive(Clone, Copy, NoUninit)]
#[repr(transparent)] //~ ERROR 1: internal error: entered unreachable code
pub enum Wrapped {
    Only(u32),
}
