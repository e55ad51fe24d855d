use trelmo::CheckedBitPattern;

#[derive(Clone, Copy, CheckedBitPattern)] //~ ERROR 23: CheckedBitPattern cannot be derived for structs containing generic parameters
#[repr(C)]
pub struct Tagged<T> {
    tag: bool,
    value: T,
}
