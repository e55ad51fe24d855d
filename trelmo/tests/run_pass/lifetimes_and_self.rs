// Generic declarations whose fields need the type's implied bounds
// (`T: 'a` for a `&'a T`), and fields that name `Self`: the assertions the
// derives place beside the type must still compile.
use core::marker::PhantomData;
use core::num::NonZeroU8;

use trelmo::{ByteEq, ByteHash, CheckedBitPattern, NoUninit, Pod, TransparentWrapper, Zeroable};

#[derive(Zeroable)]
struct View<'a, T> {
    len: u32,
    marker: PhantomData<&'a T>,
}

#[derive(Zeroable)]
struct Borrowed<'a, T> {
    first: Option<&'a T>,
}

#[derive(Zeroable)]
struct TwoLevels<'a, 'b> {
    inner: Option<&'a &'b u8>,
}

#[derive(Zeroable)]
#[zeroable(bound = "")]
struct Explicit<'a, T: 'a> {
    marker: PhantomData<&'a T>,
}

#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(transparent)]
struct Transparent<T: Pod>(T, PhantomData<T>);

#[derive(TransparentWrapper)]
#[repr(transparent)]
#[transparent(u32)]
struct Tagged<'a, T> {
    value: u32,
    marker: PhantomData<&'a T>,
}

#[derive(Clone, Copy, NoUninit, ByteEq, ByteHash)]
#[repr(transparent)]
struct Hashed<H: Copy + NoUninit>(H);

#[derive(Zeroable)]
struct Node {
    next: *const Self,
    entries: [u32; Self::CAP],
}

impl Node {
    const CAP: usize = 2;
}

#[derive(Zeroable)]
struct Chain<T> {
    next: *mut Self,
    item: T,
}

#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C)]
struct Block {
    words: [u32; Self::WORDS],
}

impl Block {
    const WORDS: usize = 4;
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(C)]
struct Checked {
    flag: bool,
    levels: [u8; Self::LEVELS],
}

impl Checked {
    const LEVELS: usize = 2;
}

#[derive(Clone, Copy, Debug, PartialEq, CheckedBitPattern)]
#[repr(u8)]
enum Field {
    Pair(NonZeroU8, [u8; Self::PAIR]),
    Empty,
}

impl Field {
    const PAIR: usize = 2;
}

fn main() {
    let view: View<'_, u8> = trelmo::zeroed();
    assert_eq!(view.len, 0);
    let borrowed: Borrowed<'_, u8> = trelmo::zeroed();
    assert!(borrowed.first.is_none());
    let two: TwoLevels<'_, '_> = trelmo::zeroed();
    assert!(two.inner.is_none());
    let _: Explicit<'_, String> = trelmo::zeroed();
    let t = Transparent(7u16, PhantomData);
    assert_eq!(trelmo::bytes_of(&t), &7u16.to_ne_bytes());
    assert_eq!(Tagged::<'_, String>::wrap(3).value, 3);
    assert!(Hashed(5u64) == Hashed(5u64));
    let node: Node = trelmo::zeroed();
    assert!(node.next.is_null());
    let chain: Chain<u8> = trelmo::zeroed();
    assert!(chain.next.is_null());
    assert_eq!(trelmo::bytes_of(&Block { words: [1; 4] }).len(), 16);
    assert_eq!(
        trelmo::checked::try_cast::<[u8; 3], Checked>([1, 4, 5]),
        Ok(Checked { flag: true, levels: [4, 5] })
    );
    assert!(trelmo::checked::try_cast::<[u8; 4], Field>([0, 0, 1, 1]).is_err());
    assert_eq!(
        trelmo::checked::try_cast::<[u8; 4], Field>([1, 0, 0, 0]),
        Ok(Field::Empty)
    );
}
