//! Derive macros for the raw-memory traits of `trelmo`.
//!
//! Use them through `trelmo` with its `derive` feature, which re-exports
//! every derive under the name of its trait:
//!
//! ```text
//! use trelmo::{AnyBitPattern, Zeroable};
//!
//! #[derive(Clone, Copy, AnyBitPattern)]
//! #[repr(C)]
//! struct Header {
//!     magic: u32,
//!     length: u32,
//! }
//! ```
//!
//! A derive never sees memory: it reads the declaration's tokens (its
//! `#[repr(...)]`, fields, variants, generics and helper attributes), refuses
//! at once what the tokens already rule out, and turns what only the compiler
//! can know (sizes, padding, the traits of field types) into compile-time
//! assertions next to the `unsafe impl`. Every refusal is a compile error.
//!
//! The `#[trelmo(crate = "path")]` attribute makes the emitted code name the
//! trait library by `path` instead of `::trelmo`, for crates that re-export
//! it.
//!
//! The derive logic is portable C++17, compiled by this crate's build script
//! with the C++ compiler named by `CXX` (default `c++`); this crate only hands
//! the compiler's tokens to it and turns its answer back into tokens.

#![deny(unsafe_op_in_unsafe_fn)]

// The Rust half of the platform layer lives beside the C++ half.
#[path = "platform/bridge.rs"]
mod bridge;
#[path = "platform/token_text.rs"]
mod token_text;
#[path = "platform/wire.rs"]
mod wire;

use bridge::DeriveKind;
use proc_macro::TokenStream;

/// Derives `Pod`: plain old data, a `Copy` type valid for every bit pattern
/// and free of padding.
///
/// Accepts a struct with `#[repr(C)]` or `#[repr(transparent)]` (a packed
/// `C` layout included); every field must be `Pod`, and an assertion makes
/// the compiler check that the struct has no padding.
#[proc_macro_derive(Pod, attributes(trelmo))]
pub fn derive_pod(input: TokenStream) -> TokenStream {
    bridge::expand(DeriveKind::Pod, input)
}

/// Derives `AnyBitPattern` (every bit pattern is a valid value) and, with
/// it, `Zeroable`.
///
/// Accepts a struct or a union whose fields are all `AnyBitPattern`, with
/// any representation.
#[proc_macro_derive(AnyBitPattern, attributes(trelmo))]
pub fn derive_anybitpattern(input: TokenStream) -> TokenStream {
    bridge::expand(DeriveKind::AnyBitPattern, input)
}

/// Derives `Zeroable`: the value whose bytes are all zero is valid.
///
/// Accepts a struct whose fields are all `Zeroable`, an enum with a `C` or
/// integer representation that has a variant with discriminant zero (whose
/// fields must be `Zeroable`), and any union. `#[zeroable(bound = "...")]`
/// replaces the default bounds on the type parameters with the given
/// where-predicates.
#[proc_macro_derive(Zeroable, attributes(trelmo, zeroable))]
pub fn derive_zeroable(input: TokenStream) -> TokenStream {
    bridge::expand(DeriveKind::Zeroable, input)
}

/// Derives `NoUninit`: a value has no uninitialised bytes.
///
/// Accepts a `#[repr(C)]` or `#[repr(transparent)]` struct without padding
/// whose fields are all `NoUninit`, and an enum with an explicit
/// representation (`C` or an integer when it has no fields) whose variants
/// leave no byte uninitialised.
#[proc_macro_derive(NoUninit, attributes(trelmo))]
pub fn derive_no_uninit(input: TokenStream) -> TokenStream {
    bridge::expand(DeriveKind::NoUninit, input)
}

/// Derives `CheckedBitPattern`: a `Bits` type of the same layout that is
/// valid for every bit pattern, and a test of which of those bit patterns
/// are valid values of the type.
///
/// Accepts `#[repr(C)]` or `#[repr(transparent)]` structs whose fields are
/// all `CheckedBitPattern`, fieldless enums with a `C` or integer
/// representation, and enums with fields and an explicit representation.
#[proc_macro_derive(CheckedBitPattern, attributes(trelmo))]
pub fn derive_maybe_pod(input: TokenStream) -> TokenStream {
    bridge::expand(DeriveKind::CheckedBitPattern, input)
}

/// Derives `TransparentWrapper<W>` for a `#[repr(transparent)]` struct that
/// wraps one field of type `W`.
///
/// `W` is the struct's only field's type, or the type named by
/// `#[transparent(W)]` when other fields are present; those must be
/// zero-sized and `Zeroable`.
#[proc_macro_derive(TransparentWrapper, attributes(trelmo, transparent))]
pub fn derive_transparent(input: TokenStream) -> TokenStream {
    bridge::expand(DeriveKind::TransparentWrapper, input)
}

/// Derives `Contiguous` for a fieldless enum with an integer representation
/// whose discriminants form one range without gaps.
#[proc_macro_derive(Contiguous)]
pub fn derive_contiguous(input: TokenStream) -> TokenStream {
    bridge::expand(DeriveKind::Contiguous, input)
}

/// Derives `PartialEq` and `Eq` by comparing the bytes of two values.
///
/// The type must be one whose bytes `trelmo::bytes_of` can view (derive
/// `NoUninit` too); custom equality of the fields is not used, so
/// floating-point fields compare by their bits.
#[proc_macro_derive(ByteEq)]
pub fn derive_byte_eq(input: TokenStream) -> TokenStream {
    bridge::expand(DeriveKind::ByteEq, input)
}

/// Derives `Hash` by hashing the bytes of a value.
///
/// The type must be one whose bytes `trelmo::bytes_of` can view (derive
/// `NoUninit` too); the hash differs from that of the standard derive.
#[proc_macro_derive(ByteHash)]
pub fn derive_byte_hash(input: TokenStream) -> TokenStream {
    bridge::expand(DeriveKind::ByteHash, input)
}
