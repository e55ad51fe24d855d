//! Macros that declare derived types in the crate that calls them, with
//! field types that name this crate through `$crate`: the derives copy those
//! paths, and they must still resolve here.

use trelmo::{CheckedBitPattern, Pod, Zeroable};

#[derive(Clone, Copy, Debug, PartialEq, Pod, Zeroable)]
#[repr(transparent)]
pub struct Celsius(pub f32);

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8)]
pub enum State {
    Off,
    On,
}

#[macro_export]
macro_rules! reading {
    ($vis:vis $name:ident) => {
        #[derive(Clone, Copy, Debug, PartialEq, ::trelmo::Pod, ::trelmo::Zeroable)]
        #[repr(C)]
        $vis struct $name {
            pub value: $crate::Celsius,
            pub count: u32,
        }
    };
}

#[macro_export]
macro_rules! status {
    ($name:ident) => {
        #[derive(Clone, Copy, Debug, PartialEq, ::trelmo::CheckedBitPattern)]
        #[repr(C)]
        pub struct $name {
            pub state: $crate::State,
            pub level: u8,
        }
    };
}
