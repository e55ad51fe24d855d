// The strings of `crate = "..."` and `bound = "..."` as people write them:
// raw, with escapes, across lines, with non-ASCII names and lifetimes. The
// compiler lexes their values for the derive.
use core::marker::PhantomData;

use trelmo::{AnyBitPattern, Zeroable};

#[derive(Zeroable)]
#[zeroable(bound = r#"T: Copy"#)]
struct Raw<T> {
    value: PhantomData<T>,
}

#[derive(Zeroable)]
#[zeroable(bound = "T: \u{43}opy, \
                    U: Clone")]
struct Escaped<T, U> {
    t: PhantomData<T>,
    u: PhantomData<U>,
}

#[derive(Zeroable)]
#[zeroable(bound = "Größe: Copy + 'a")]
struct Unicode<'a, Größe> {
    size: PhantomData<&'a Größe>,
}

#[derive(Clone, Copy, AnyBitPattern)]
#[trelmo(crate = r"::trelmo")]
#[repr(C)]
struct RawCratePath {
    value: u32,
}

fn main() {
    let _: Raw<u8> = trelmo::zeroed();
    let _: Escaped<u8, String> = trelmo::zeroed();
    let _: Unicode<'static, u16> = trelmo::zeroed();
    let value: RawCratePath = trelmo::zeroed();
    assert_eq!(value.value, 0);
}
