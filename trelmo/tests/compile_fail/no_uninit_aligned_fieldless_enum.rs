use trelmo::NoUninit;

// The alignment pads the one-byte tag to four bytes that no value sets.
#[derive(Clone, Copy, NoUninit)] //~ ERROR 23: derive(NoUninit) was applied to a type with padding
#[repr(u8, align(4))]
pub enum Level {
    Low,
    High,
}
