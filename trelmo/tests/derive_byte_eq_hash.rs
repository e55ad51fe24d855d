//! `#[derive(ByteEq, ByteHash)]` end to end: values compare and hash as
//! their bytes, so floating-point fields compare by their bits, and the
//! hash is that of the byte slice.
#![cfg(feature = "derive")]

use std::collections::hash_map::DefaultHasher;
use std::collections::HashSet;
use std::hash::{Hash, Hasher};
use trelmo::{bytes_of, cast_slice, ByteEq, ByteHash, NoUninit};

#[derive(Clone, Copy, Debug, NoUninit, ByteEq, ByteHash)]
#[repr(C)]
struct Sample {
    level: f32,
    count: u32,
}

#[derive(Clone, Copy, Debug, NoUninit, ByteEq, ByteHash)]
#[repr(u16)]
enum Kind {
    Small = 1,
    Large = 300,
}

// The derives add no bound: the where clause as written makes `bytes_of`
// apply.
#[derive(Clone, Copy, Debug, ByteEq, ByteHash)]
#[repr(transparent)]
struct Wrapper<T>(T)
where
    T: NoUninit;

// SAFETY: a transparent wrapper of a `NoUninit` type has its bytes.
unsafe impl<T: NoUninit> NoUninit for Wrapper<T> {}

#[derive(Clone, Copy, Debug, ByteEq, ByteHash)]
#[repr(C)]
struct Samples<const N: usize> {
    values: [u16; N],
}

// SAFETY: an array of `u16` has no padding and no uninitialised bytes.
unsafe impl<const N: usize> NoUninit for Samples<N> {}

mod reexported {
    pub use ::trelmo as memory;
}

#[derive(Clone, Copy, Debug, NoUninit, ByteEq, ByteHash)]
#[trelmo(crate = "reexported::memory")]
#[repr(C)]
struct Renamed(u64);

fn sample(level: f32) -> Sample {
    Sample { level, count: 3 }
}

fn hash_of<T: Hash>(value: &T) -> u64 {
    let mut hasher = DefaultHasher::new();
    value.hash(&mut hasher);
    hasher.finish()
}

fn hash_of_bytes(bytes: &[u8]) -> u64 {
    let mut hasher = DefaultHasher::new();
    hasher.write(bytes);
    hasher.finish()
}

#[test]
fn compares_bytes_not_values() {
    assert_eq!(0.0f32, -0.0f32);
    assert_ne!(sample(0.0), sample(-0.0));
    assert_eq!(sample(-0.0), sample(-0.0));

    let nan = f32::NAN;
    assert!(nan != nan);
    assert_eq!(sample(nan), sample(nan));
    let other_nan = f32::from_bits(nan.to_bits() ^ 1);
    assert!(other_nan.is_nan());
    assert_ne!(sample(nan), sample(other_nan));

    assert_ne!(
        sample(1.0),
        Sample {
            level: 1.0,
            count: 4
        }
    );
    assert_eq!(Kind::Large, Kind::Large);
    assert_ne!(Kind::Small, Kind::Large);
    assert_eq!(Wrapper(5u8), Wrapper(5u8));
    assert_ne!(Wrapper(-0.0f64), Wrapper(0.0f64));
    assert_eq!(Samples { values: [1, 2, 3] }, Samples { values: [1, 2, 3] });
    assert_ne!(Samples { values: [1, 2] }, Samples { values: [2, 1] });
    assert_eq!(Renamed(9), Renamed(9));
    assert_ne!(Renamed(9), Renamed(10));
}

#[test]
fn hashes_the_byte_slice() {
    for value in [sample(0.0), sample(-0.0), sample(f32::NAN), sample(1e9)] {
        assert_eq!(hash_of(&value), hash_of_bytes(bytes_of(&value)));
    }
    assert_eq!(hash_of(&Kind::Large), hash_of_bytes(&300u16.to_ne_bytes()));
    assert_eq!(hash_of(&Wrapper(7u32)), hash_of_bytes(bytes_of(&7u32)));
    let samples = Samples { values: [4, 5] };
    assert_eq!(hash_of(&samples), hash_of_bytes(bytes_of(&samples)));
    assert_eq!(hash_of(&Renamed(1)), hash_of_bytes(&1u64.to_ne_bytes()));
    assert_ne!(hash_of(&sample(0.0)), hash_of(&sample(-0.0)));

    // A slice hashes as all its bytes in one piece.
    let values = [sample(1.0), sample(2.0), sample(-0.0)];
    let mut hasher = DefaultHasher::new();
    Sample::hash_slice(&values, &mut hasher);
    assert_eq!(
        hasher.finish(),
        hash_of_bytes(cast_slice::<Sample, u8>(&values))
    );
}

#[test]
fn works_in_a_hash_set() {
    let mut set = HashSet::new();
    assert!(set.insert(sample(0.0)));
    assert!(set.insert(sample(-0.0)));
    assert!(set.insert(sample(f32::NAN)));
    assert!(!set.insert(sample(f32::NAN)));
    assert!(!set.insert(sample(0.0)));
    assert_eq!(set.len(), 3);
    assert!(set.contains(&sample(-0.0)));
    assert!(!set.contains(&sample(1.0)));

    let kinds: HashSet<Kind> = [Kind::Small, Kind::Large, Kind::Small]
        .into_iter()
        .collect();
    assert_eq!(kinds.len(), 2);
}
