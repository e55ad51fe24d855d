// extern: tm
//! `Contiguous`, `ByteEq` and `ByteHash` read the crate path too, so a type
//! that derives only them may name a renamed trait library.

#[derive(Clone, Copy, Debug, tm::Contiguous)]
#[trelmo(crate = "tm")]
#[repr(u8)]
enum Level {
    Low,
    High,
}

#[derive(Clone, Copy, tm::ByteEq, tm::ByteHash)]
#[trelmo(crate = "tm")]
#[repr(C)]
struct Key {
    id: u32,
}

// SAFETY: a `repr(C)` struct of one `u32`: no padding, every byte set.
unsafe impl tm::NoUninit for Key {}

fn main() {
    use tm::Contiguous;
    assert!(matches!(Level::from_integer(1), Some(Level::High)));
    assert!(Key { id: 1 } == Key { id: 1 });
    let mut set = std::collections::HashSet::new();
    assert!(set.insert(Key { id: 2 }));
    assert!(!set.insert(Key { id: 2 }));
}
