// no other errors
use trelmo::{Pod, Zeroable};

// A file header as formats often start, with a 16-bit version that leaves a
// gap before the 32-bit count, and a 64-bit offset that leaves another.
#[derive(Clone, Copy, Pod, Zeroable)] //~ ERROR 23: derive(Pod) was applied to a type with padding
#[repr(C)]
pub struct FileHeader {
    pub magic: [u8; 4],
    pub version: u16,
    pub entry_count: u32, //~ ERROR 9: derive(Pod) was applied to a type with 2 bytes of padding between the fields `version` and `entry_count`
    pub table_offset: u64, //~ ERROR 9: derive(Pod) was applied to a type with 4 bytes of padding between the fields `entry_count` and `table_offset`
}
