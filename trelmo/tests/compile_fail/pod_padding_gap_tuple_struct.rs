// no other errors
use trelmo::{Pod, Zeroable};

// Tuple fields are named by their index, and a gap is reported at the type
// of the field after it (the last one's, for the padding at the end).
#[derive(Clone, Copy, Pod)] //~ ERROR 23: derive(Pod) was applied to a type with padding
#[repr(C, align(16))]
pub struct Texel(pub u16, pub [u8; 3], pub u32);
//~^ ERROR 44: derive(Pod) was applied to a type with 3 bytes of padding between the fields `1` and `2`
//~^^ ERROR 44: derive(Pod) was applied to a type with 4 bytes of padding after the last field `2`

// SAFETY: all-zero bytes are a valid `Texel`.
unsafe impl Zeroable for Texel {}
