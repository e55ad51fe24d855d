// The module `allocation` (feature `alloc`): zeroed heap allocations, owning
// casts of boxes, vectors and reference-counted pointers, copying casts into
// a new vector, and transparent wrapping behind those owners.

//! Heap allocations: made zeroed, cast without copying, or copied into.
//!
//! Available with the feature `alloc`; the crate stays `no_std` and uses
//! the `alloc` crate.
//!
//! - [`zeroed_box`], [`zeroed_vec`] and [`zeroed_slice_box`] allocate
//!   memory that the allocator zeroes, for [`Zeroable`](trait@crate::Zeroable)
//!   types: no value is ever made on the stack, so a `Box<[u8; 1 << 26]>`
//!   costs no stack at all.
//! - The owning casts reinterpret the value of a `Box`, `Vec`, `Box<[T]>`,
//!   `Rc`, `Rc<[T]>`, `Arc` or `Arc<[T]>` as another type and keep its
//!   allocation: [`cast_box`], [`cast_vec`], [`cast_slice_box`],
//!   [`cast_rc`], [`cast_slice_rc`], [`cast_arc`] and [`cast_slice_arc`].
//!   Each has a `try_` form that gives the input back, untouched, with the
//!   [`PodCastError`](crate::PodCastError) that says why it was refused.
//! - [`pod_collect_to_vec`] copies the bytes of a slice into a new vector
//!   of another type, which is always aligned for it.
//! - [`TransparentWrapperAlloc`] wraps and peels the values of those
//!   owners, for every [`TransparentWrapper`](trait@crate::TransparentWrapper).
//!
//! # What an owning cast needs
//!
//! The allocation is freed, in the end, by the output, and the allocator
//! must be given the size and the alignment that it was allocated with.
//! So:
//!
//! - a single value (`Box`, `Rc`, `Arc`) needs the same size in both types
//!   ([`SizeMismatch`](crate::PodCastError::SizeMismatch) otherwise);
//! - a slice (`Vec`, `Box<[T]>`, `Rc<[T]>`, `Arc<[T]>`) needs its length in
//!   bytes, and a `Vec` also its capacity in bytes, to be a multiple of the
//!   output element's size
//!   ([`OutputSliceWouldHaveSlop`](crate::PodCastError::OutputSliceWouldHaveSlop)),
//!   and, as for the borrowing casts, a zero-sized element type converts
//!   only to another zero-sized one (`SizeMismatch`);
//! - both types need the same alignment, not merely a compatible one
//!   ([`AlignmentMismatch`](crate::PodCastError::AlignmentMismatch)): the
//!   address is always aligned enough when the output needs less, but the
//!   memory would then be freed with another alignment. An input that owns
//!   no memory (a `Box` of a zero-sized type, a boxed slice of no bytes, a
//!   `Vec` whose capacity takes no bytes) needs no alignment: its output is
//!   made anew, without allocating either. An `Rc` or an `Arc` always owns memory, its
//!   reference counts, placed before the value at an offset that depends on
//!   the value's alignment; so it needs the same alignment even for
//!   zero-sized types.
//!
//! Sizes are checked before alignments. The source must be
//! [`NoUninit`](trait@crate::NoUninit) and the target
//! [`AnyBitPattern`](trait@crate::AnyBitPattern), as for
//! [`cast_slice`](crate::cast_slice). An owning cast of a `Box` or a `Vec`
//! needs no more, although the output can be written: it owns the bytes
//! alone, and nothing reads them as the input type again.
//!
//! An `Rc` or an `Arc` shares its allocation with its clones, which keep
//! the input type: the cast output and those clones then read the same
//! bytes as two types. That needs no more either: the bytes are initialised
//! and valid as both, and neither type has interior mutability. Nothing can
//! write through one while the other exists, since `Rc::get_mut` and
//! `Rc::make_mut` (and those of `Arc`) write in place only when no other
//! strong or weak pointer exists. The reference counts are shared: a clone
//! of the input keeps the output's allocation alive, and the last of them
//! frees it.
//!
//! ```
//! use std::rc::Rc;
//! use trelmo::allocation::{self, TransparentWrapperAlloc};
//! use trelmo::{PodCastError, TransparentWrapper};
//!
//! // A vector of pixels becomes a vector of their channels, in place.
//! let pixels: Vec<[u8; 4]> = vec![[1, 2, 3, 4], [5, 6, 7, 8]];
//! let channels: Vec<u8> = allocation::cast_vec(pixels);
//! assert_eq!(channels, [1, 2, 3, 4, 5, 6, 7, 8]);
//!
//! // A refused cast gives its input back.
//! let words: Box<[u32]> = vec![1, 2, 3].into_boxed_slice();
//! let (err, words) = allocation::try_cast_slice_box::<u32, [u32; 2]>(words).unwrap_err();
//! assert_eq!(err, PodCastError::OutputSliceWouldHaveSlop);
//! assert_eq!(*words, [1, 2, 3]);
//!
//! // Shared values keep their reference counts.
//! let shared: Rc<[f32; 2]> = Rc::new([1.0, 2.0]);
//! let bits: Rc<[u32; 2]> = allocation::cast_rc(Rc::clone(&shared));
//! assert_eq!(Rc::strong_count(&bits), 2);
//! assert_eq!(bits[0], 1.0f32.to_bits());
//!
//! // Zeroed memory, straight from the allocator.
//! let table: Box<[u64; 4096]> = allocation::zeroed_box();
//! assert!(table.iter().all(|&x| x == 0));
//!
//! // Wrappers around the values of owners.
//! #[repr(transparent)]
//! struct Meters(f64);
//! // SAFETY: `#[repr(transparent)]` around an `f64`, with no invariant.
//! unsafe impl TransparentWrapper<f64> for Meters {}
//! let distances: Vec<Meters> = Meters::wrap_vec(vec![1.5, 2.5]);
//! assert_eq!(distances[1].0, 2.5);
//! ```

mod collect;
mod owned_cast;
mod owning;
mod shared_cast;
mod transparent_wrapper_alloc;
mod zeroed;

pub use collect::pod_collect_to_vec;
pub use owned_cast::{
    cast_box, cast_slice_box, cast_vec, try_cast_box, try_cast_slice_box, try_cast_vec,
};
pub use shared_cast::{
    cast_arc, cast_rc, cast_slice_arc, cast_slice_rc, try_cast_arc, try_cast_rc,
    try_cast_slice_arc, try_cast_slice_rc,
};
pub use transparent_wrapper_alloc::TransparentWrapperAlloc;
pub use zeroed::{zeroed_box, zeroed_slice_box, zeroed_vec};
