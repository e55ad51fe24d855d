// Run-time tests of `fill_zeroes` and `write_zeroes`: every old value is
// dropped exactly once, also when one of the drops panics, the zeroes cost
// no stack, and owned memory is freed.

#[cfg(feature = "alloc")]
mod tracking_allocator;

use std::cell::Cell;
use std::panic::{catch_unwind, AssertUnwindSafe};

use trelmo::{fill_zeroes, write_zeroes, Zeroable};

/// Counts its drops, and panics in its drop when asked to. Its zero value
/// has nothing to count and does not panic.
struct Tracked<'a> {
    drops: Option<&'a Cell<usize>>,
    panics: bool,
}

// SAFETY: zero bytes are `drops: None` (the guaranteed `None` of an
// `Option<&T>`) and `panics: false`, a valid value.
unsafe impl Zeroable for Tracked<'_> {}

impl Drop for Tracked<'_> {
    fn drop(&mut self) {
        if let Some(drops) = self.drops {
            drops.set(drops.get() + 1);
        }
        if self.panics {
            panic!("a drop that panics");
        }
    }
}

fn is_zero(t: &Tracked<'_>) -> bool {
    t.drops.is_none() && !t.panics
}

#[test]
fn fill_zeroes_drops_each_old_value_once() {
    for len in [0, 1, 5] {
        let drops = Cell::new(0);
        let mut values: Vec<Tracked<'_>> = (0..len)
            .map(|_| Tracked {
                drops: Some(&drops),
                panics: false,
            })
            .collect();
        fill_zeroes(&mut values);
        assert_eq!(drops.get(), len, "length {len}");
        assert!(values.iter().all(is_zero), "length {len}");
        drop(values);
        assert_eq!(drops.get(), len, "zeroes have nothing to drop");
    }

    let drops = Cell::new(0);
    let mut one = Tracked {
        drops: Some(&drops),
        panics: false,
    };
    write_zeroes(&mut one);
    assert_eq!(drops.get(), 1);
    assert!(is_zero(&one));
}

#[test]
fn a_panicking_drop_still_drops_the_others_and_leaves_zeroes() {
    let drops = Cell::new(0);
    let tracked = |panics| Tracked {
        drops: Some(&drops),
        panics,
    };
    let mut values = [tracked(false), tracked(true), tracked(false)];
    let result = catch_unwind(AssertUnwindSafe(|| fill_zeroes(&mut values)));
    assert!(result.is_err(), "the panic goes on");
    assert_eq!(drops.get(), 3, "every old value is dropped once");
    assert!(values.iter().all(is_zero), "and replaced");

    let mut single = tracked(true);
    assert!(catch_unwind(AssertUnwindSafe(|| write_zeroes(&mut single))).is_err());
    assert!(is_zero(&single));
    assert_eq!(drops.get(), 4);
}

#[test]
fn plain_values_and_zero_sized_ones() {
    let mut words = [7u64, 8, 9];
    fill_zeroes(&mut words[1..]);
    assert_eq!(words, [7, 0, 0]);
    let mut floats = [-1.5f32; 2];
    write_zeroes(&mut floats);
    assert_eq!(floats.map(f32::to_bits), [0; 2]);
    fill_zeroes(&mut [(); 4]);
    fill_zeroes::<u8>(&mut []);
}

#[test]
fn a_huge_value_is_zeroed_without_stack() {
    std::thread::Builder::new()
        .stack_size(256 * 1024)
        .spawn(|| {
            let mut huge: Box<[u8; 1 << 26]> = vec![1u8; 1 << 26]
                .into_boxed_slice()
                .try_into()
                .expect("the length");
            write_zeroes(&mut *huge);
            assert!(huge.iter().step_by(4096).all(|&b| b == 0));
            assert_eq!(huge[huge.len() - 1], 0);
        })
        .expect("a thread")
        .join()
        .expect("no stack overflow");
}

#[cfg(feature = "alloc")]
#[test]
fn owned_memory_is_freed() {
    let mut slots: Vec<Option<Box<[u8; 64]>>> = vec![Some(Box::new([1; 64])), None];
    slots.push(Some(Box::new([2; 64])));
    let before = tracking_allocator::counts();
    fill_zeroes(&mut slots);
    let counts = tracking_allocator::Counts::since(before);
    assert_eq!((counts.frees, counts.plain + counts.zeroed), (2, 0));
    assert!(slots.iter().all(Option::is_none));
    assert_eq!(tracking_allocator::mismatched_frees(), 0);
}
