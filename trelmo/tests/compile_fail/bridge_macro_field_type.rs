//! A `$ty` fragment as a field type: the error for it points at the type
//! where the macro's caller wrote it.
use trelmo::{Pod, Zeroable};

macro_rules! pod_struct {
    ($name:ident { $($field:ident: $ty:ty),* }) => {
        #[derive(Clone, Copy, Pod, Zeroable)]
        #[repr(C)]
        pub struct $name {
            $($field: $ty),*
        }
    };
}

pod_struct!(Flags {
    on: bool, //~ ERROR 9: the trait bound `bool: Pod` is not satisfied
    level: u8
});
