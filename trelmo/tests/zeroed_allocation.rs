// Run-time tests of the allocating functions of `allocation`: zeroed boxes,
// slices and vectors (zeroed by the allocator, never on the stack, nothing
// allocated for zero bytes, lengths too large, allocation failure) and
// `pod_collect_to_vec`.
#![cfg(feature = "alloc")]

mod tracking_allocator;

use std::mem::size_of_val;
use std::process::Command;

use tracking_allocator::{mismatched_frees, Counts};
use trelmo::allocation::{pod_collect_to_vec, zeroed_box, zeroed_slice_box, zeroed_vec};

/// What `f` returns, and what it asked of the allocator.
fn measured<T>(f: impl FnOnce() -> T) -> (T, Counts) {
    let before = tracking_allocator::counts();
    let result = f();
    (result, Counts::since(before))
}

fn all_zero(bytes: &[u8]) -> bool {
    bytes.iter().all(|&b| b == 0)
}

#[test]
fn zeroed_allocations_come_zeroed_from_the_allocator() {
    // (what, a call that makes and drops the allocation and gives its size
    // in bytes and whether it is as expected)
    type Check = fn() -> (usize, bool);
    let cases: [(&str, Check); 6] = [
        ("box", || {
            let b = zeroed_box::<[u32; 100]>();
            (size_of_val(&*b), all_zero(trelmo::bytes_of(&*b)))
        }),
        ("box of a zero-sized type", || {
            let b = zeroed_box::<()>();
            (size_of_val(&*b), true)
        }),
        ("slice", || {
            let s = zeroed_slice_box::<u64>(33);
            (
                size_of_val(&*s),
                s.len() == 33 && all_zero(trelmo::cast_slice(&s)),
            )
        }),
        ("empty slice", || {
            let s = zeroed_slice_box::<u64>(0);
            (size_of_val(&*s), s.as_ptr().is_aligned())
        }),
        ("vector, its capacity its length", || {
            let v = zeroed_vec::<i16>(7);
            let zero = all_zero(trelmo::cast_slice(&v));
            (size_of_val(&*v), v.len() == 7 && v.capacity() == 7 && zero)
        }),
        ("vector of a zero-sized type", || {
            let v = zeroed_vec::<[u64; 0]>(usize::MAX);
            (
                size_of_val(&*v),
                v.len() == usize::MAX && v.as_ptr().is_aligned(),
            )
        }),
    ];
    for (what, check) in cases {
        let ((bytes, as_expected), counts) = measured(check);
        assert!(as_expected, "{what}");
        // Zero bytes are never allocated; other sizes once, zeroed.
        let blocks = usize::from(bytes != 0);
        let expected = Counts {
            plain: 0,
            zeroed: blocks,
            frees: blocks,
        };
        assert_eq!(counts, expected, "{what}: {bytes} bytes");
    }
    assert_eq!(mismatched_frees(), 0);
}

/// 64 MiB: far more than any thread's stack.
type Huge = [u8; 1 << 26];

fn check_huge_box() {
    let huge: Box<Huge> = zeroed_box();
    // A sample of the pages is enough: the allocator zeroed them all.
    assert!(huge.iter().step_by(4096).all(|&b| b == 0));
    assert_eq!(huge[huge.len() - 1], 0);
}

#[test]
fn a_huge_zeroed_box_needs_no_stack() {
    check_huge_box();
    std::thread::Builder::new()
        .stack_size(256 * 1024)
        .spawn(check_huge_box)
        .expect("a thread")
        .join()
        .expect("no stack overflow");
}

#[test]
fn lengths_beyond_the_largest_allocation_panic() {
    const OVER: usize = isize::MAX as usize + 1;
    let cases: [(String, fn()); 3] = [
        (
            format!(
                "trelmo::allocation::zeroed_vec::<u32>: {} values of 4 bytes are more than \
                 an allocation can hold",
                OVER / 4
            ),
            || drop(zeroed_vec::<u32>(OVER / 4)),
        ),
        (
            format!("trelmo::allocation::zeroed_slice_box::<u8>: {OVER} values of 1 bytes"),
            || drop(zeroed_slice_box::<u8>(OVER)),
        ),
        (
            format!(
                "trelmo::allocation::zeroed_vec::<[u8; 3]>: {} values",
                OVER / 3 + 1
            ),
            || drop(zeroed_vec::<[u8; 3]>(OVER / 3 + 1)),
        ),
    ];
    for (expected, call) in cases {
        let payload = std::panic::catch_unwind(call).expect_err(&expected);
        let message = payload
            .downcast_ref::<String>()
            .expect("a formatted message");
        assert!(message.starts_with(&expected), "{message}");
    }
}

/// In the child process that `allocation_failure_goes_to_handle_alloc_error`
/// starts: which function to call with every allocation failing.
const FAILING_CALL: &str = "TRELMO_TEST_FAILING_CALL";

#[test]
fn allocation_failure_goes_to_handle_alloc_error() {
    if let Ok(call) = std::env::var(FAILING_CALL) {
        tracking_allocator::fail_allocations();
        match call.as_str() {
            "zeroed_box" => drop(zeroed_box::<[u64; 512]>()),
            "zeroed_slice_box" => drop(zeroed_slice_box::<u64>(512)),
            _ => drop(zeroed_vec::<u64>(512)),
        }
        // Returning is the fault; the test run would succeed.
        std::process::exit(0);
    }
    let this_test = "allocation_failure_goes_to_handle_alloc_error";
    for call in ["zeroed_box", "zeroed_slice_box", "zeroed_vec"] {
        let child = Command::new(std::env::current_exe().expect("the test binary"))
            .args(["--exact", this_test, "--nocapture", "--test-threads=1"])
            .env(FAILING_CALL, call)
            .output()
            .expect("the test binary runs");
        let stderr = String::from_utf8_lossy(&child.stderr);
        assert!(!child.status.success(), "{call} returned");
        assert!(
            stderr.contains("memory allocation of 4096 bytes failed"),
            "{call}: {stderr}"
        );
    }
}

#[test]
fn pod_collect_to_vec_pads_the_last_value_with_zeroes() {
    let bytes: Vec<u8> = (1..=9).collect();
    let word = |b: [u8; 4]| u32::from_ne_bytes(b);
    // (input bytes, expected words)
    let cases: &[(&[u8], &[u32])] = &[
        (&bytes[..8], &[word([1, 2, 3, 4]), word([5, 6, 7, 8])]),
        // An odd address and a length that does not fill the last word.
        (&bytes[1..6], &[word([2, 3, 4, 5]), word([6, 0, 0, 0])]),
        (&bytes[8..], &[word([9, 0, 0, 0])]),
        (&[], &[]),
    ];
    for &(input, expected) in cases {
        let (words, counts) = measured(|| pod_collect_to_vec::<u8, u32>(input));
        assert_eq!(words, expected, "{input:?}");
        assert!(words.as_ptr().is_aligned());
        let allocations = usize::from(!expected.is_empty());
        assert_eq!(counts.zeroed + counts.plain, allocations, "{input:?}");
    }

    // Larger values into smaller ones, and zero-sized types.
    let halves: Vec<u16> = pod_collect_to_vec(&[u32::MAX, 0]);
    assert_eq!(halves, [u16::MAX, u16::MAX, 0, 0]);
    let units: Vec<[u64; 0]> = pod_collect_to_vec(&[(); 3]);
    assert_eq!(units.len(), 3);
    assert!(pod_collect_to_vec::<(), u8>(&[(); 3]).is_empty());
    assert_eq!(mismatched_frees(), 0);
}
