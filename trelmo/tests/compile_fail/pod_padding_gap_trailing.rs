// no other errors
use trelmo::{Pod, Zeroable};

#[derive(Clone, Copy, Pod)] //~ ERROR 23: derive(Pod) was applied to a type with padding
#[repr(C)]
pub struct Entry {
    key: u64,
    len: u16,
    flag: u8, //~ ERROR 5: derive(Pod) was applied to a type with 5 bytes of padding after the last field `flag`
}

// A single byte is "1 byte".
#[derive(Clone, Copy, Pod)] //~ ERROR 23: derive(Pod) was applied to a type with padding
#[repr(C)]
pub struct Pair {
    word: u16,
    byte: u8, //~ ERROR 5: derive(Pod) was applied to a type with 1 byte of padding after the last field `byte`
}

// SAFETY: all-zero bytes are valid values of both.
unsafe impl Zeroable for Entry {}
unsafe impl Zeroable for Pair {}
