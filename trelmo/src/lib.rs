// The crate root: the crate's documentation, its modules and what it exports.

//! Safe casts between plain-old-data types, and the traits that make them
//! sound.
//!
//! Reading a file header, sending a vertex buffer to a GPU, hashing a struct
//! by its bytes: all of them treat a value as raw memory. This crate gives
//! that a safe interface. Seven traits say what a type allows, and casting
//! functions use them to reinterpret values, references and slices without
//! copying and without `unsafe` at the call site:
//!
//! | trait | what it promises | main users |
//! |---|---|---|
//! | [`Zeroable`](trait@Zeroable) | all-zero bytes are a valid value | [`zeroed`] |
//! | [`NoUninit`](trait@NoUninit) | every byte of a value is initialised | [`bytes_of`], the source of every cast |
//! | [`AnyBitPattern`](trait@AnyBitPattern) | any bytes are a valid value | [`from_bytes`], the target of every cast |
//! | [`Pod`](trait@Pod) | `NoUninit` and `AnyBitPattern` together: plain old data | the mutable casts |
//! | [`CheckedBitPattern`](trait@CheckedBitPattern) | valid bytes can be told from invalid ones | the [`checked`] casts |
//! | [`TransparentWrapper`](trait@TransparentWrapper) | a newtype with its inner type's layout | `wrap` and `peel` |
//! | [`Contiguous`](trait@Contiguous) | the values are one range of an integer type | `from_integer`, `into_integer` |
//!
//! Two more traits, [`ZeroableInOption`](trait@ZeroableInOption) and
//! [`PodInOption`](trait@PodInOption), name the types whose `Option` uses
//! zero bytes for `None` (references, function pointers, `NonZero*`, ...),
//! which makes that `Option` `Zeroable` or `Pod`.
//!
//! The traits are `unsafe` to implement: each states its contract in its
//! `# Safety` section. With the feature `derive`, every trait can be derived,
//! and the derive checks the contract from the declaration and with
//! compile-time assertions, so that user code needs no `unsafe` at all.
//!
//! # Casting
//!
//! ```
//! use trelmo::PodCastError;
//!
//! // A value as bytes, and back.
//! let header = [u32::from_ne_bytes(*b"TRLM"), 2];
//! let bytes: &[u8] = trelmo::cast_slice(&header);
//! assert_eq!(&bytes[..4], b"TRLM");
//! let version: &u32 = trelmo::from_bytes(&bytes[4..]);
//! assert_eq!(*version, 2);
//!
//! // Bytes at an odd address cannot be viewed in place, but can be copied.
//! let odd = &bytes[3..7];
//! assert_eq!(trelmo::try_from_bytes::<u32>(odd), Err(PodCastError::Misaligned));
//! let copied: u32 = trelmo::pod_read_unaligned(odd);
//! assert_eq!(&copied.to_ne_bytes(), odd);
//!
//! // A slice whose bytes do not divide into whole values is refused too.
//! assert_eq!(trelmo::try_cast_slice::<u8, u32>(&bytes[..6]), Err(PodCastError::OutputSliceWouldHaveSlop));
//!
//! // Casts that cannot fail are checked when compiling instead.
//! let words: &[u16] = trelmo::must_cast_slice(&header);
//! assert_eq!(words.len(), 4);
//! ```
//!
//! The root functions come in groups: [`bytes_of`] and [`bytes_of_mut`]
//! view a value as bytes; [`from_bytes`], [`from_bytes_mut`] and
//! [`pod_read_unaligned`] make a value from bytes; [`cast`], [`cast_ref`],
//! [`cast_mut`], [`cast_slice`] and [`cast_slice_mut`] reinterpret a value,
//! a reference or a slice as another type; [`from_bytes_prefix`],
//! [`from_bytes_suffix`], [`pod_read_unaligned_prefix`],
//! [`pod_read_unaligned_suffix`], [`cast_slice_prefix`] and
//! [`cast_slice_suffix`], with the `_mut` forms of those that view in place,
//! read a value or a counted slice of values from the start or the end of a
//! buffer and give the rest of it too (see
//! [Reading a format](#reading-a-format)). Each has a `try_` form that
//! returns a [`PodCastError`] where the plain form panics. Sizes are checked
//! before alignments. [`must_cast`], [`must_cast_ref`], [`must_cast_mut`],
//! [`must_cast_slice`] and [`must_cast_slice_mut`] are the same casts with
//! their sizes and alignments checked when the program is compiled: one that
//! could fail does not build, and one that builds never fails.
//! [`pod_align_to`] and [`pod_align_to_mut`] split a slice around its part
//! that is aligned for another type. [`zeroed`] makes a value of zero bytes,
//! and [`fill_zeroes`] and [`write_zeroes`] overwrite values with zero bytes
//! in place, dropping the old ones. The [`checked`] module has the casts for
//! [`CheckedBitPattern`](trait@CheckedBitPattern) targets, which also
//! refuse bytes that are no valid value. The `allocation` module (feature
//! `alloc`) allocates zeroed memory, casts the values of boxes, vectors and
//! reference-counted pointers in their allocation, and copies slices into
//! new vectors.
//!
//! The [`byte_order`] module has numbers stored in a fixed byte order
//! (`U32<BigEndian>`, `F64<LittleEndian>`, ...): `Pod` byte arrays of
//! alignment 1 that read and write as native numbers, so that a
//! `#[repr(C)]` struct of them describes a file format or a network packet
//! exactly, without padding, on every machine.
//!
//! # Reading a format
//!
//! A binary format is read from the front: a header, then as many records
//! as the header says, then whatever follows. The prefix reads take a value
//! or a counted slice from the start of a buffer and give the rest with it,
//! so every length is checked once, by the read, and never by slicing; the
//! suffix reads do the same at the end (a trailing checksum, an index at
//! the end of a file), giving the rest first, in the order of the bytes. A
//! count that the buffer cannot hold is an error, however large.
//!
#![cfg_attr(feature = "derive", doc = "```")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! use trelmo::byte_order::{BE, F32, U16, U32};
//! use trelmo::{Pod, PodCastError, Zeroable};
//!
//! #[derive(Clone, Copy, Pod, Zeroable)]
//! #[repr(C)]
//! struct Header {
//!     magic: [u8; 4],
//!     count: U32<BE>,
//! }
//!
//! #[derive(Clone, Copy, Pod, Zeroable)]
//! #[repr(C)]
//! struct Record {
//!     id: U16<BE>,
//!     value: F32<BE>,
//! }
//!
//! /// The header, the records and the checksum after them.
//! fn parse(file: &[u8]) -> Result<(&Header, &[Record], u16), PodCastError> {
//!     let (header, rest) = trelmo::try_from_bytes_prefix::<Header>(file)?;
//!     let count = usize::try_from(header.count.get()).map_err(|_| PodCastError::SizeMismatch)?;
//!     let (records, rest) = trelmo::try_cast_slice_prefix::<Record>(rest, count)?;
//!     let checksum: &U16<BE> = trelmo::try_from_bytes(rest)?;
//!     Ok((header, records, checksum.get()))
//! }
//!
//! let file = [
//!     b'R', b'E', b'C', b'S', 0, 0, 0, 2, // the header: two records
//!     0, 7, 0x3f, 0xc0, 0, 0, // 7: 1.5
//!     0, 9, 0x3e, 0x80, 0, 0, // 9: 0.25
//!     0x12, 0x34, // the checksum
//! ];
//! let (header, records, checksum) = parse(&file)?;
//! assert_eq!(&header.magic, b"RECS");
//! assert_eq!((records[0].id.get(), records[0].value.get()), (7, 1.5));
//! assert_eq!((records[1].id.get(), records[1].value.get()), (9, 0.25));
//! assert_eq!(checksum, 0x1234);
//!
//! // Byte-order numbers have alignment 1: the file reads the same at any
//! // offset of a buffer.
//! let mut buffer = [0u8; 23];
//! buffer[1..].copy_from_slice(&file);
//! assert_eq!(parse(&buffer[1..])?.2, 0x1234);
//!
//! // A count that the file cannot hold is refused, not read past the end.
//! let mut lying = file;
//! lying[4..8].copy_from_slice(&u32::MAX.to_be_bytes());
//! assert_eq!(parse(&lying).err(), Some(PodCastError::SizeMismatch));
//! # Ok::<(), PodCastError>(())
//! ```
//!
//! # Derives
//!
//! The feature `derive` re-exports nine derives at the crate root: one for
//! each trait, under the trait's name (so `trelmo::Pod` names both), and
//! `ByteEq` and `ByteHash`, which implement `PartialEq`, `Eq` and `Hash`
//! by a value's bytes. What each derive checks and refuses is listed in the
//! `# Derive` section of its trait. The feature `compact-checks` makes the
//! compile-time checks of the fields' traits cheaper for the compiler,
//! with the same errors (see [Features](#features)).
//!
#![cfg_attr(feature = "derive", doc = "```")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! use trelmo::checked;
//! use trelmo::{CheckedBitPattern, NoUninit, Pod, Zeroable};
//!
//! #[derive(Clone, Copy, Pod, Zeroable)]
//! #[repr(C)]
//! struct Header {
//!     magic: [u8; 4],
//!     count: u32,
//! }
//!
//! #[derive(Clone, Copy, Debug, PartialEq, NoUninit, CheckedBitPattern)]
//! #[repr(u8)]
//! enum Kind {
//!     Text = 1,
//!     Image = 2,
//! }
//!
//! let header = Header { magic: *b"TRLM", count: 2 };
//! let kinds = [Kind::Image, Kind::Text];
//! let mut file = trelmo::bytes_of(&header).to_vec();
//! file.extend_from_slice(trelmo::cast_slice(&kinds));
//!
//! let read: Header = trelmo::pod_read_unaligned(&file[..8]);
//! assert_eq!(read.count, 2);
//! let read_kinds: &[Kind] = checked::cast_slice(&file[8..]);
//! assert_eq!(read_kinds, kinds);
//! file[9] = 7;
//! assert!(checked::try_cast_slice::<u8, Kind>(&file[8..]).is_err());
//! ```
//!
//! The generated code stays right whatever the user's scope holds: it names
//! the language's items from the root (`::core::primitive::u8`,
//! `::core::option::Option`, `::core::assert!`) and this crate's items by the
//! crate path, refers to a trait's own items through the trait
//! (`<Self as trelmo::Contiguous>::MIN_VALUE`), and gives the local variables
//! and parameters it introduces names of its own (`__bits`, `__value`, ...)
//! at the mixed site, so that neither the prelude's absence
//! (`#![no_implicit_prelude]`), nor a local `Option`, `assert!` or
//! `type u8 = ...;`, nor a constant or unit struct named like a binding can
//! change what it means. `Self` in a field type is written out as the type
//! where the derive copies the field type into items of its own.
//!
//! # Derive attributes
//!
//! Besides the attributes of each derive, the derives read two kinds of
//! attribute, and refuse malformed ones with the messages below. The
//! examples' derives are chosen to show each message; every derive that
//! reads the attribute gives the same one.
//!
//! ## The crate path: `#[trelmo(crate = "...")]`
//!
//! The generated code names this crate as `::trelmo`. A crate that
//! re-exports `trelmo` under another path writes that path with
//! `#[trelmo(crate = "path::to::trelmo")]` on the type. Every derive
//! declares the attribute and reads it, so a type may derive any one of
//! them alone with a renamed dependency. The last `crate` given wins; other
//! keys without a value are ignored.
//!
#![cfg_attr(feature = "derive", doc = "```")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! mod reexported {
//!     pub mod memory {
//!         pub use trelmo::*;
//!     }
//! }
//!
//! #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
//! #[trelmo(crate = "reexported::memory")]
//! #[repr(C)]
//! struct Point { x: u32, y: u32 }
//!
//! assert_eq!(trelmo::bytes_of(&Point { x: 1, y: 2 }).len(), 8);
//! ```
//!
//! "Expected trelmo `crate` attribute to be a string: `crate =
//! "..."`": the value is not a string literal.
//!
#![cfg_attr(feature = "derive", doc = "```compile_fail")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
//! #[trelmo(crate = trelmo)]
//! #[repr(C)]
//! struct Point { x: u32, y: u32 }
//! ```
//!
//! "Unexpected suffix `{}` on string literal", with the suffix:
//!
#![cfg_attr(feature = "derive", doc = "```compile_fail")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
//! #[trelmo(crate = "trelmo"x)]
//! #[repr(C)]
//! struct Point { x: u32, y: u32 }
//! ```
//!
//! "Failed to parse path: {}", with the string: the string is not a path.
//!
#![cfg_attr(feature = "derive", doc = "```compile_fail")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
//! #[trelmo(crate = "1")]
//! #[repr(C)]
//! struct Point { x: u32, y: u32 }
//! ```
//!
//! A `trelmo` attribute that is not a parenthesised list (`#[trelmo]`,
//! `#[trelmo = "..."]`), a `crate` key without `= "..."`, or another key
//! with a value, is refused with the attribute parser's message:
//!
#![cfg_attr(feature = "derive", doc = "```compile_fail")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
//! #[trelmo(other = 1)]
//! #[repr(C)]
//! struct Point { x: u32, y: u32 }
//! ```
//!
//! ## Representation: `#[repr(...)]`
//!
//! The derives that depend on a type's layout (all but `AnyBitPattern`,
//! `ByteEq` and `ByteHash`) read its `repr` attributes: a kind (`C`,
//! `transparent`, one integer type, or `C` with an integer type), `packed`
//! or `packed(N)`, and `align(N)`. Hints that cannot be read or combined are
//! refused:
//!
//! "conflicting representation hints": two `repr` attributes that both give
//! a kind, or both give `packed`.
//!
#![cfg_attr(feature = "derive", doc = "```compile_fail")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
//! #[repr(C)]
//! #[repr(C)]
//! struct Point { x: u32, y: u32 }
//! ```
//!
//! "duplicate representation hint": one attribute repeats a kind or gives
//! two that do not combine (`C, C`, `u8, i32`, `transparent, C`); at the
//! end of the attribute the message begins with "unexpected end of input,
//! ".
//!
#![cfg_attr(feature = "derive", doc = "```compile_fail")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
//! #[repr(C, C)]
//! struct Point { x: u32, y: u32 }
//! ```
//!
//! "unrecognized representation hint": a hint that is none of the above,
//! such as `simd`, or `Rust` written out (the default layout is asked for
//! by giving no kind); at the end of the attribute the message begins with
//! "unexpected end of input, ".
//!
#![cfg_attr(feature = "derive", doc = "```compile_fail")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! #[derive(trelmo::Zeroable)]
//! #[repr(Rust, packed)]
//! struct Point { x: u32, y: u32 }
//! ```
//!
//! Hints that are malformed token by token give the parser's message:
//! "expected attribute arguments in parentheses: #[repr(...)]",
//! "expected parentheses: #[repr(...)]", "expected identifier",
//! "expected identifier, found keyword `{}`", "expected parentheses",
//! "expected integer literal", "unexpected token, expected `)`",
//! "number too large to fit in target type" and "invalid digit found in
//! string" (the compiler rejects these attributes too). For example:
//!
#![cfg_attr(feature = "derive", doc = "```compile_fail")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! #[derive(Clone, Copy, trelmo::Pod, trelmo::Zeroable)]
//! #[repr(C, align(4294967296))]
//! struct Point { x: u32, y: u32 }
//! ```
//!
//! ## Enum discriminants
//!
//! The derives that need an enum's discriminant values (`Zeroable`,
//! `NoUninit`, `CheckedBitPattern`, `Contiguous`) compute them from the
//! declaration: an explicit discriminant must be an integer or byte
//! literal, optionally negated (`= 3`, `= 0x10`, `= b'a'`, `= -1`);
//! a variant without one counts on from the previous variant.
//!
//! "Not an integer expression": any other discriminant, such as a constant,
//! an arithmetic expression or a parenthesised literal.
//!
#![cfg_attr(feature = "derive", doc = "```compile_fail")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! const BASE: u8 = 4;
//!
//! #[derive(Clone, Copy, trelmo::Contiguous)]
//! #[repr(u8)]
//! enum Level { Low = BASE, High }
//! ```
//!
//! "number too large to fit in target type": a literal above the largest
//! signed 128-bit integer.
//!
#![cfg_attr(feature = "derive", doc = "```compile_fail")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! #[derive(Clone, Copy, trelmo::CheckedBitPattern)]
//! #[repr(u128)]
//! enum Huge { Top = 340282366920938463463374607431768211455 }
//! ```
//!
//! # Features
//!
//! - `derive`: the nine derives, re-exported at the crate root.
//! - `compact-checks`: the derives check their fields' traits with one
//!   item per declaration (per variant of an enum) instead of one per
//!   field. The errors are the same, at the same places; the time the
//!   derives add to `cargo check` falls to about a third (2000 structs with
//!   10 809 fields: 2.1 s instead of 5.7 s) and the compiler's peak memory
//!   by half. The expansion is different text, which is why the per-field
//!   form stays the default. The feature takes effect with `derive` and does
//!   not turn it on.
//! - `alloc`: the module `allocation` (zeroed boxes and vectors, owning
//!   casts of `Box`, `Vec`, `Rc` and `Arc`, `pod_collect_to_vec`,
//!   `TransparentWrapperAlloc`) and [`ZeroableInOption`](trait@ZeroableInOption)
//!   for `Box<T>`, so that `Option<Box<T>>` is `Zeroable`; it needs the
//!   `alloc` crate.
//!
//! The crate is `no_std` and has no dependencies besides its derives.

#![no_std]
#![cfg_attr(docsrs, feature(doc_cfg))]
#![deny(unsafe_op_in_unsafe_fn)]
#![warn(missing_docs)]

#[cfg(feature = "alloc")]
extern crate alloc;

mod align_to;
mod any_bit_pattern;
mod cast;
mod checked_bit_pattern;
mod contiguous;
mod core_impls;
mod error;
mod failure;
mod in_option;
mod must_cast;
mod no_uninit;
mod pod;
mod split;
mod transparent_wrapper;
mod zero_fill;
mod zeroable;

#[cfg(feature = "alloc")]
pub mod allocation;
pub mod byte_order;
pub mod checked;
pub mod derive;

pub use align_to::{pod_align_to, pod_align_to_mut};
pub use any_bit_pattern::AnyBitPattern;
pub use cast::{
    bytes_of, bytes_of_mut, cast, cast_mut, cast_ref, cast_slice, cast_slice_mut, from_bytes,
    from_bytes_mut, pod_read_unaligned, try_cast, try_cast_mut, try_cast_ref, try_cast_slice,
    try_cast_slice_mut, try_from_bytes, try_from_bytes_mut, try_pod_read_unaligned, zeroed,
};
pub use checked_bit_pattern::CheckedBitPattern;
pub use contiguous::Contiguous;
pub use error::PodCastError;
pub use in_option::{PodInOption, ZeroableInOption};
pub use must_cast::{
    must_cast, must_cast_mut, must_cast_ref, must_cast_slice, must_cast_slice_mut,
};
pub use no_uninit::NoUninit;
pub use pod::Pod;
pub use split::{
    cast_slice_prefix, cast_slice_prefix_mut, cast_slice_suffix, cast_slice_suffix_mut,
    from_bytes_prefix, from_bytes_prefix_mut, from_bytes_suffix, from_bytes_suffix_mut,
    pod_read_unaligned_prefix, pod_read_unaligned_suffix, try_cast_slice_prefix,
    try_cast_slice_prefix_mut, try_cast_slice_suffix, try_cast_slice_suffix_mut,
    try_from_bytes_prefix, try_from_bytes_prefix_mut, try_from_bytes_suffix,
    try_from_bytes_suffix_mut, try_pod_read_unaligned_prefix, try_pod_read_unaligned_suffix,
};
pub use transparent_wrapper::TransparentWrapper;
pub use zero_fill::{fill_zeroes, write_zeroes};
pub use zeroable::Zeroable;

/// Derives [`Pod`](trait@Pod); what it checks and refuses is listed in the
/// trait's `# Derive` section.
#[cfg(feature = "derive")]
pub use trelmo_derive::Pod;

/// Derives [`AnyBitPattern`](trait@AnyBitPattern) and
/// [`Zeroable`](trait@Zeroable); what it checks and refuses is listed in
/// the trait's `# Derive` section.
///
/// Derive `AnyBitPattern` alone, not with `Zeroable`: a type valid for any
/// bytes is valid for zero bytes, so this derive implements `Zeroable` too,
/// and `#[derive(AnyBitPattern, Zeroable)]` fails with rustc's E0119,
/// "conflicting implementations of trait `Zeroable`".
///
/// ```compile_fail,E0119
/// #[derive(Clone, Copy, trelmo::AnyBitPattern, trelmo::Zeroable)]
/// #[repr(C)]
/// struct Sample { channel: u32, value: f32 }
/// ```
#[cfg(feature = "derive")]
pub use trelmo_derive::AnyBitPattern;

/// Derives [`Zeroable`](trait@Zeroable); what it checks and refuses is
/// listed in the trait's `# Derive` section.
#[cfg(feature = "derive")]
pub use trelmo_derive::Zeroable;

/// Derives [`NoUninit`](trait@NoUninit); what it checks and refuses is
/// listed in the trait's `# Derive` section.
#[cfg(feature = "derive")]
pub use trelmo_derive::NoUninit;

/// Derives [`CheckedBitPattern`](trait@CheckedBitPattern); what it checks
/// and refuses is listed in the trait's `# Derive` section.
#[cfg(feature = "derive")]
pub use trelmo_derive::CheckedBitPattern;

/// Derives [`TransparentWrapper`](trait@TransparentWrapper); what it checks
/// and refuses is listed in the trait's `# Derive` section.
#[cfg(feature = "derive")]
pub use trelmo_derive::TransparentWrapper;

/// Derives [`Contiguous`](trait@Contiguous); what it checks and refuses is
/// listed in the trait's `# Derive` section.
#[cfg(feature = "derive")]
pub use trelmo_derive::Contiguous;

/// Derives `PartialEq` and `Eq` by comparing the values' bytes.
///
/// Two values are equal when [`bytes_of`] gives equal bytes, so the type
/// must be [`NoUninit`](trait@NoUninit); the compiler rejects the generated
/// code otherwise. Fields' own `PartialEq` is not used: floats compare by
/// their bits (`NaN` equals the same `NaN`, `0.0` differs from `-0.0`). The
/// derive adds no bounds and checks nothing itself; it fails only on a
/// malformed `#[trelmo(...)]` attribute (see the
/// [crate documentation](crate#derive-attributes)).
///
/// ```
/// #[derive(Clone, Copy, trelmo::NoUninit, trelmo::ByteEq)]
/// #[repr(C)]
/// struct Sample { channel: u32, value: f32 }
///
/// let a = Sample { channel: 1, value: f32::NAN };
/// assert!(a == a);
/// assert!(Sample { channel: 1, value: 0.0 } != Sample { channel: 1, value: -0.0 });
/// ```
///
/// A type that is not `NoUninit` is refused by the compiler:
///
/// ```compile_fail
/// #[derive(Clone, Copy, trelmo::ByteEq)]
/// struct Sample { channel: u8, value: u32 }
/// ```
#[cfg(feature = "derive")]
pub use trelmo_derive::ByteEq;

/// Derives `Hash` by hashing the value's bytes.
///
/// The hash is that of the byte slice of [`bytes_of`], and a slice of values
/// hashes as one byte slice ([`cast_slice`]), so the type must be
/// [`NoUninit`](trait@NoUninit); the compiler rejects the generated code
/// otherwise. Pair it with [`ByteEq`], so that values that are equal hash
/// equally. The derive adds no bounds and checks nothing itself; it fails
/// only on a malformed `#[trelmo(...)]` attribute (see the
/// [crate documentation](crate#derive-attributes)).
///
/// ```
/// use std::collections::HashSet;
///
/// #[derive(Clone, Copy, trelmo::NoUninit, trelmo::ByteEq, trelmo::ByteHash)]
/// #[repr(C)]
/// struct Key { id: u32, shard: u16, zone: u16 }
///
/// let mut seen = HashSet::new();
/// assert!(seen.insert(Key { id: 1, shard: 2, zone: 3 }));
/// assert!(!seen.insert(Key { id: 1, shard: 2, zone: 3 }));
/// ```
///
/// A type that is not `NoUninit` is refused by the compiler:
///
/// ```compile_fail
/// #[derive(Clone, Copy, trelmo::ByteHash)]
/// struct Key { id: u32, name: &'static str }
/// ```
#[cfg(feature = "derive")]
pub use trelmo_derive::ByteHash;

// The crate's README is its page on the registry: its example is tested with
// the crate's own, and needs the features it names.
#[cfg(all(doctest, feature = "derive", feature = "alloc"))]
#[doc = include_str!("../README.md")]
struct ReadmeDoctests;
