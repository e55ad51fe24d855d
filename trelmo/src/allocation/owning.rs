// What every owning cast checks of its two types, and how the panicking
// forms report a refusal.

use core::mem::{align_of, size_of, size_of_val};
use core::ops::Deref;

use crate::failure::{cast_failed, Input};
use crate::PodCastError;

/// The refusal of an owning cast: why, and the input, given back.
pub(crate) type Refused<P> = (PodCastError, P);

/// Checks that one `A` can be reinterpreted as one `B` in its allocation:
/// the same size, then, when `owns_memory`, the same alignment.
pub(crate) fn check_value<A, B>(owns_memory: bool) -> Result<(), PodCastError> {
    if size_of::<A>() != size_of::<B>() {
        return Err(PodCastError::SizeMismatch);
    }
    check_alignment::<A, B>(owns_memory)
}

/// The allocator frees memory with the alignment it was allocated with, so
/// an allocation of `A`s can hold `B`s only when the two alignments are
/// equal; memory that was never allocated needs no alignment.
pub(crate) fn check_alignment<A, B>(owns_memory: bool) -> Result<(), PodCastError> {
    if owns_memory && align_of::<A>() != align_of::<B>() {
        return Err(PodCastError::AlignmentMismatch);
    }
    Ok(())
}

/// The output of the owning cast `function::<A, B>`, or a panic with the
/// reason it was refused; the input is dropped while the panic unwinds.
#[inline]
#[track_caller]
pub(crate) fn accepted<A, B, P: Deref, Out>(
    function: &str,
    result: Result<Out, Refused<P>>,
) -> Out {
    match result {
        Ok(out) => out,
        Err((err, input)) => {
            let value: &P::Target = &input;
            let input_bytes =
                Input::at(core::ptr::from_ref(value).cast::<u8>(), size_of_val(value));
            cast_failed::<A, B>(function, input_bytes, &err)
        }
    }
}
