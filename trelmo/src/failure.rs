// The panic of the panicking casts: one message that names the function, the
// types, what was wrong and the sizes and alignments involved.

use core::any::type_name;
use core::fmt;
use core::mem::{align_of, size_of};

/// What a failed cast was given: the input's size in bytes and, for a
/// reference or a slice, its address; for a read at the end of a buffer,
/// where the bytes read start; for a counted read, the count.
#[derive(Clone, Copy)]
pub(crate) struct Input {
    bytes: usize,
    address: Option<usize>,
    /// The size and address of the bytes read at the end of the input: their
    /// address, not the input's, is what must be aligned.
    tail: Option<(usize, usize)>,
    count: Option<usize>,
}

impl Input {
    /// A value passed by value: only its size matters.
    pub(crate) fn value<A>() -> Self {
        Self {
            bytes: size_of::<A>(),
            address: None,
            tail: None,
            count: None,
        }
    }

    /// A reference to `bytes` bytes at `ptr`.
    pub(crate) fn at<A>(ptr: *const A, bytes: usize) -> Self {
        Self {
            bytes,
            address: Some(ptr.addr()),
            tail: None,
            count: None,
        }
    }

    /// A byte slice whose last `tail` bytes are read, when it has that many
    /// (`None`: more than any slice holds).
    pub(crate) fn suffix(bytes: &[u8], tail: Option<usize>) -> Self {
        let mid = tail.and_then(|tail| bytes.len().checked_sub(tail));
        Self {
            tail: tail
                .zip(mid)
                .map(|(tail, mid)| (tail, bytes[mid..].as_ptr().addr())),
            ..Self::at(bytes.as_ptr(), bytes.len())
        }
    }

    /// The same input, given with the count of values to read from it.
    pub(crate) fn with_count(self, count: usize) -> Self {
        Self {
            count: Some(count),
            ..self
        }
    }
}

/// The alignment that an address actually has: the largest power of two
/// that divides it (capped, so that a panic message never panics itself).
fn alignment_of(address: usize) -> usize {
    1usize << address.trailing_zeros().min(usize::BITS - 1)
}

impl fmt::Display for Input {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{} bytes", self.bytes)?;
        if let Some(address) = self.address.filter(|&address| address != 0) {
            write!(f, " at an address aligned to {}", alignment_of(address))?;
        }
        // Zero bytes need no alignment: where they start says nothing.
        if let Some((tail, address)) = self.tail.filter(|&(tail, _)| tail != 0) {
            write!(
                f,
                ", the last {tail} at an address aligned to {}",
                alignment_of(address)
            )?;
        }
        if let Some(count) = self.count {
            write!(f, ", and the count {count}")?;
        }
        Ok(())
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

/// The result of the byte read `function::<T>`, or its panic.
#[inline]
#[track_caller]
pub(crate) fn read_or_panic<T, R, E: fmt::Display>(
    result: Result<R, E>,
    function: &str,
    input: Input,
) -> R {
    match result {
        Ok(read) => read,
        Err(err) => bytes_failed::<T>(function, input, &err),
    }
}
