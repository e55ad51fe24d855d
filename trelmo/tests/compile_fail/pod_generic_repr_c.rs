use trelmo::Pod;

#[derive(Clone, Copy, Pod)]
#[repr(C)]
pub struct R<'a>(&'a u8); //~ ERROR 14: Pod cannot be derived for non-transparent/non-packed types containing generic parameters
