// The panic of the panicking casts: one message that names the function, the
// types, what was wrong and the sizes and alignments involved.

use core::any::type_name;
use core::fmt;
use core::mem::{align_of, size_of};

/// What a failed cast was given: the input's size in bytes and, for a
/// reference or a slice, its address.
#[derive(Clone, Copy)]
pub(crate) struct Input {
    bytes: usize,
    address: Option<usize>,
}

impl Input {
    /// A value passed by value: only its size matters.
    pub(crate) fn value<A>() -> Self {
        Self {
            bytes: size_of::<A>(),
            address: None,
        }
    }

    /// A reference to `bytes` bytes at `ptr`.
    pub(crate) fn at<A>(ptr: *const A, bytes: usize) -> Self {
        Self {
            bytes,
            address: Some(ptr.addr()),
        }
    }
}

impl fmt::Display for Input {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{} bytes", self.bytes)?;
        match self.address {
            // The largest power of two that divides the address is the
            // alignment that the input actually has.
            Some(address) if address != 0 => {
                write!(
                    f,
                    " at an address aligned to {}",
                    1usize << address.trailing_zeros()
                )
            }
            _ => Ok(()),
        }
    }
}

/// Panics for the cast `function::<A, B>` that failed with `err`.
#[cold]
#[inline(never)]
#[track_caller]
pub(crate) fn cast_failed<A: ?Sized, B>(function: &str, input: Input, err: &dyn fmt::Display) -> ! {
    let (from, to) = (type_name::<A>(), type_name::<B>());
    fail::<B>(format_args!("{function}::<{from}, {to}>"), input, err)
}

/// Panics for the byte cast `function::<T>` that failed with `err`.
#[cold]
#[inline(never)]
#[track_caller]
pub(crate) fn bytes_failed<T>(function: &str, input: Input, err: &dyn fmt::Display) -> ! {
    let to = type_name::<T>();
    fail::<T>(format_args!("{function}::<{to}>"), input, err)
}

#[track_caller]
fn fail<T>(signature: fmt::Arguments<'_>, input: Input, err: &dyn fmt::Display) -> ! {
    panic!(
        "trelmo::{signature}: {err} (input: {input}; {}: {} bytes, alignment {})",
        type_name::<T>(),
        size_of::<T>(),
        align_of::<T>(),
    )
}
