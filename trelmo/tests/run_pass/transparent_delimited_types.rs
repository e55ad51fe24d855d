// `#[transparent(...)]` names arrays, tuples, slices and `()` as written;
// a parenthesised type is the type inside it.
use core::marker::PhantomData;

use trelmo::TransparentWrapper;

#[derive(TransparentWrapper)]
#[repr(transparent)]
#[transparent([u8; 4])]
struct Word {
    bytes: [u8; 4],
    marker: PhantomData<u32>,
}

#[derive(TransparentWrapper)]
#[repr(transparent)]
#[transparent((u16, u16))]
struct Pair((u16, u16), ());

#[derive(TransparentWrapper)]
#[repr(transparent)]
#[transparent(())]
struct Unit((), PhantomData<u8>);

#[derive(TransparentWrapper)]
#[repr(transparent)]
#[transparent((u32))]
struct Parenthesised(u32, ());

#[derive(TransparentWrapper)]
#[repr(transparent)]
#[transparent([u8])]
struct Bytes(PhantomData<u16>, [u8]);

fn main() {
    assert_eq!(Word::wrap(*b"TRLM").bytes, *b"TRLM");
    assert_eq!(Pair::wrap((1, 2)).0, (1, 2));
    Unit::wrap(());
    assert_eq!(Parenthesised::wrap(7).0, 7);
    let bytes: &Bytes = Bytes::wrap_ref(b"abc");
    assert_eq!(&bytes.1, b"abc");
}
