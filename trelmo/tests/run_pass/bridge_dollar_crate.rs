// helper: bridge_macros.rs
//! Derived types declared by another crate's `macro_rules!`, whose field
//! types are `$crate` paths into that crate: the copied paths keep their
//! meaning, and the impls work here.

use bridge_macros::{Celsius, State};
use trelmo::checked;

bridge_macros::reading!(pub Reading);
bridge_macros::reading!(Private);
bridge_macros::status!(Status);

fn main() {
    let reading = Reading {
        value: Celsius(1.5),
        count: 2,
    };
    let words: [u32; 2] = trelmo::cast(reading);
    assert_eq!(words, [1.5f32.to_bits(), 2]);
    assert_eq!(trelmo::zeroed::<Private>().count, 0);

    assert_eq!(
        checked::try_cast::<[u8; 2], Status>([1, 9]),
        Ok(Status {
            state: State::On,
            level: 9
        })
    );
    assert!(checked::try_cast::<[u8; 2], Status>([2, 9]).is_err());
}
