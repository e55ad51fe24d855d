//! A `$crate` path written by a macro as a field type: the error for it
//! points at the path inside the macro.
use trelmo::CheckedBitPattern;

#[derive(Clone, Copy, Debug)]
pub struct Unchecked(u8);

macro_rules! checked_struct {
    ($name:ident) => {
        #[derive(Clone, Copy, CheckedBitPattern)]
        #[repr(C)]
        pub struct $name {
            flag: bool,
            unchecked: $crate::Unchecked, //~ ERROR 24: the trait bound `Unchecked: CheckedBitPattern` is not satisfied
        }
    };
}

checked_struct!(Flags);
