// Heap allocations that the allocator zeroes: a value or a slice of a
// `Zeroable` type, never built on the stack first.

use alloc::alloc::{alloc_zeroed, handle_alloc_error, Layout};
use alloc::boxed::Box;
use alloc::vec::Vec;
use core::any::type_name;
use core::mem::size_of;
use core::ptr::{self, NonNull};

use crate::Zeroable;

/// Allocates a zeroed value.
///
/// The memory comes zeroed from the allocator (`alloc_zeroed`), and no
/// value is made on the stack and moved, as `Box::new(T::zeroed())` would:
/// a large array costs no stack. A zero-sized `T` allocates nothing.
///
/// # Panics
///
/// Never for the size: a type's size always fits an allocation. When the
/// allocator fails, [`handle_alloc_error`] is called, which by default
/// aborts the process.
///
/// ```
/// let big: Box<[u8; 1 << 26]> = trelmo::allocation::zeroed_box();
/// assert!(big.iter().all(|&b| b == 0));
/// ```
#[must_use]
pub fn zeroed_box<T: Zeroable>() -> Box<T> {
    let ptr = allocate_zeroed::<T>(Layout::new::<T>());
    // SAFETY: `ptr` was allocated by the global allocator with `T`'s layout
    // (or is dangling and aligned for a zero-sized `T`, which `Box` accepts
    // and never frees), and holds zero bytes, a valid `T` (`T: Zeroable`).
    unsafe { Box::from_raw(ptr) }
}

/// Allocates a boxed slice of `len` zeroed values.
///
/// As [`zeroed_box`], for a slice. An empty slice, or one of a zero-sized
/// type, allocates nothing.
///
/// # Panics
///
/// When `len` values of `T` take more than `isize::MAX` bytes, the most an
/// allocation can hold. When the allocator fails, [`handle_alloc_error`]
/// is called.
///
/// ```
/// let counts: Box<[u32]> = trelmo::allocation::zeroed_slice_box(1000);
/// assert_eq!(counts.len(), 1000);
/// assert!(counts.iter().all(|&c| c == 0));
/// ```
#[must_use]
#[track_caller]
pub fn zeroed_slice_box<T: Zeroable>(len: usize) -> Box<[T]> {
    zeroed_slice("zeroed_slice_box", len)
}

/// Allocates a vector of `len` zeroed values, whose capacity is `len`.
///
/// As [`zeroed_slice_box`].
///
/// # Panics
///
/// As [`zeroed_slice_box`].
///
/// ```
/// let mut samples: Vec<f32> = trelmo::allocation::zeroed_vec(48_000);
/// samples[1] = 0.5;
/// assert_eq!(samples.capacity(), 48_000);
/// assert_eq!(samples.iter().sum::<f32>(), 0.5);
/// ```
#[must_use]
#[track_caller]
pub fn zeroed_vec<T: Zeroable>(len: usize) -> Vec<T> {
    zeroed_slice("zeroed_vec", len).into_vec()
}

#[track_caller]
fn zeroed_slice<T: Zeroable>(function: &str, len: usize) -> Box<[T]> {
    let Ok(layout) = Layout::array::<T>(len) else {
        panic!(
            "trelmo::allocation::{function}::<{}>: {len} values of {} bytes are more than \
             an allocation can hold (isize::MAX bytes)",
            type_name::<T>(),
            size_of::<T>(),
        )
    };
    let ptr = allocate_zeroed::<T>(layout);
    // SAFETY: `ptr` was allocated by the global allocator with the layout of
    // `len` values of `T` (or is dangling and aligned when they take no
    // bytes, which `Box` accepts and never frees), and holds zero bytes,
    // valid `T`s (`T: Zeroable`).
    unsafe { Box::from_raw(ptr::slice_from_raw_parts_mut(ptr, len)) }
}

/// Zeroed memory of `layout`, whose alignment is `T`'s, from the global
/// allocator; a dangling pointer, aligned for `T`, when the layout takes no
/// bytes, since an allocation of zero bytes is not allowed.
fn allocate_zeroed<T>(layout: Layout) -> *mut T {
    debug_assert_eq!(layout.align(), core::mem::align_of::<T>());
    if layout.size() == 0 {
        return NonNull::<T>::dangling().as_ptr();
    }
    // SAFETY: the layout's size is not zero.
    let ptr = unsafe { alloc_zeroed(layout) };
    if ptr.is_null() {
        handle_alloc_error(layout)
    }
    ptr.cast::<T>()
}
