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
//! # Feature `compact-checks`
//!
//! By default every field's trait check is an item of its own, one
//! `const _: fn() = || { fn check() { assert_impl::<Field>(); } };` per
//! field. With `compact-checks` (or `trelmo`'s feature of that name), a
//! declaration gets one such item per trait, and an enum one per variant
//! with fields, holding all its fields' `assert_impl::<Field>();` calls in
//! field order. Nothing else in the expansion changes. The compiler reports
//! the same errors at the same line and column either way: each failing
//! field its own unsatisfied bound at its type, every failing field of a
//! declaration. Checking a crate of 2000 structs with 10 809 fields, the
//! time the derive adds to `cargo check` falls to about a third of what the
//! per-field form costs (0.33x and 0.35x of a syn-based derive's, round by
//! round, in two runs), and rustc's peak memory from about 600 to 280 MB.
//!
//! It is not the default because the per-field form is the expansion the
//! derives have always had, and what `cargo expand` and other tools show;
//! the compact form changes that text and, in a crate that has only one
//! such helper, the path by which a note names it (`assert_impl` instead of
//! `_::{closure#0}::check::assert_impl`).
//!
//! The derive logic is portable C++17, compiled by this crate's build script
//! with the host's C++ compiler (`CXX_<target>`, `HOST_CXX` or `CXX`,
//! default `c++`; the crate's README lists every variable and what each
//! build failure says); this crate only hands the compiler's tokens to it
//! and turns its answer back into tokens.

#![cfg_attr(docsrs, feature(doc_cfg))]
#![deny(unsafe_op_in_unsafe_fn)]

use std::ffi::c_int;

use proc_macro::TokenStream;
use trelmo_derive_bridge::{Core, DeriveKind, Options};

// The core's C surface (src/frontend/ffi.h), compiled and linked in by
// build.rs.
extern "C" {
    fn trelmo_expand(
        derive: u32,
        input: *const u8,
        input_len: usize,
        output: *mut *mut u8,
        output_len: *mut usize,
    ) -> c_int;
    fn trelmo_free_output(output: *mut u8, output_len: usize);
}

/// What every call of this build asks of the core: its features decide.
const OPTIONS: Options = Options {
    compact_checks: cfg!(feature = "compact-checks"),
};

/// One round trip through the bridge and the core.
fn expand(derive: DeriveKind, input: TokenStream) -> TokenStream {
    // SAFETY: these are the core's own functions.
    let core = unsafe { Core::new(trelmo_expand, trelmo_free_output) };
    trelmo_derive_bridge::expand(core, derive, OPTIONS, input)
}

/// Derives `Pod`: plain old data, a `Copy` type valid for every bit pattern
/// and free of padding.
///
/// Accepts a struct with `#[repr(C)]` or `#[repr(transparent)]` (a packed
/// `C` layout included); every field must be `Pod`, and an assertion makes
/// the compiler check that the struct has no padding.
#[proc_macro_derive(Pod, attributes(trelmo))]
pub fn derive_pod(input: TokenStream) -> TokenStream {
    expand(DeriveKind::Pod, input)
}

/// Derives `AnyBitPattern` (every bit pattern is a valid value) and, with
/// it, `Zeroable`.
///
/// Accepts a struct or a union whose fields are all `AnyBitPattern`, with
/// any representation.
///
/// Derive it alone, not with `Zeroable`: a type valid for any bytes is
/// valid for zero bytes, so the `Zeroable` impl comes with it, and
/// `#[derive(AnyBitPattern, Zeroable)]` fails with rustc's E0119,
/// "conflicting implementations of trait `Zeroable`". (A derive sees only
/// its own item, not the other derives beside it, so it cannot tell the user
/// sooner.)
#[proc_macro_derive(AnyBitPattern, attributes(trelmo))]
pub fn derive_anybitpattern(input: TokenStream) -> TokenStream {
    expand(DeriveKind::AnyBitPattern, input)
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
    expand(DeriveKind::Zeroable, input)
}

/// Derives `NoUninit`: a value has no uninitialised bytes.
///
/// Accepts a `#[repr(C)]` or `#[repr(transparent)]` struct without padding
/// whose fields are all `NoUninit`, and an enum with an explicit
/// representation (`C` or an integer when it has no fields) whose variants
/// leave no byte uninitialised.
#[proc_macro_derive(NoUninit, attributes(trelmo))]
pub fn derive_no_uninit(input: TokenStream) -> TokenStream {
    expand(DeriveKind::NoUninit, input)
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
    expand(DeriveKind::CheckedBitPattern, input)
}

/// Derives `TransparentWrapper<W>` for a `#[repr(transparent)]` struct that
/// wraps one field of type `W`.
///
/// `W` is the struct's only field's type, or the type named by
/// `#[transparent(W)]` when other fields are present; those must be
/// zero-sized and `Zeroable`.
#[proc_macro_derive(TransparentWrapper, attributes(trelmo, transparent))]
pub fn derive_transparent(input: TokenStream) -> TokenStream {
    expand(DeriveKind::TransparentWrapper, input)
}

/// Derives `Contiguous` for a fieldless enum with an integer representation
/// whose discriminants form one range without gaps.
#[proc_macro_derive(Contiguous, attributes(trelmo))]
pub fn derive_contiguous(input: TokenStream) -> TokenStream {
    expand(DeriveKind::Contiguous, input)
}

/// Derives `PartialEq` and `Eq` by comparing the bytes of two values.
///
/// The type must be one whose bytes `trelmo::bytes_of` can view (derive
/// `NoUninit` too); custom equality of the fields is not used, so
/// floating-point fields compare by their bits.
#[proc_macro_derive(ByteEq, attributes(trelmo))]
pub fn derive_byte_eq(input: TokenStream) -> TokenStream {
    expand(DeriveKind::ByteEq, input)
}

/// Derives `Hash` by hashing the bytes of a value.
///
/// The type must be one whose bytes `trelmo::bytes_of` can view (derive
/// `NoUninit` too); the hash differs from that of the standard derive.
#[proc_macro_derive(ByteHash, attributes(trelmo))]
pub fn derive_byte_hash(input: TokenStream) -> TokenStream {
    expand(DeriveKind::ByteHash, input)
}

#[cfg(test)]
mod tests {
    use std::ptr;
    use std::slice;

    use trelmo_derive_bridge::wire::{self, InputWriter, OutEntry, CALL_SITE};

    use super::*;

    const EXPAND_OK: c_int = 0;

    /// Calls the core the way `expand` does and gives its answer as source
    /// text, without the compiler's token types (which exist only inside a
    /// macro call). Every token must be at the call site.
    fn call_core(derive: u32, input: &[u8]) -> String {
        answer_source(&call_core_raw(derive, input))
    }

    /// The core's answer as it came.
    fn call_core_raw(derive: u32, input: &[u8]) -> Vec<u8> {
        let mut data = ptr::null_mut();
        let mut len = 0;
        // SAFETY: `input` is valid for reads of its length during the call,
        // and the two out-pointers point at live locals.
        let status =
            unsafe { trelmo_expand(derive, input.as_ptr(), input.len(), &mut data, &mut len) };
        assert_eq!(status, EXPAND_OK);
        assert!(!data.is_null());
        // SAFETY: the core stored `len` initialised bytes at `data`.
        let bytes = unsafe { slice::from_raw_parts(data, len) }.to_vec();
        // SAFETY: the buffer came from `trelmo_expand` with this length.
        unsafe { trelmo_free_output(data, len) };
        bytes
    }

    /// An answer of the bridge's version as source text.
    fn answer_source(bytes: &[u8]) -> String {
        let entries = wire::decode_output(bytes, 0).expect("well-formed answer");
        let mut source = String::new();
        let mut texts = Vec::new();
        for entry in entries {
            match entry {
                OutEntry::Text(text) => {
                    texts.push(text);
                    source.push_str(text);
                }
                OutEntry::Repeat(number) => source.push_str(texts[number as usize]),
                OutEntry::Copies { .. } => unreachable!("no input to copy"),
                OutEntry::Ident { span, text } | OutEntry::Literal { span, text } => {
                    assert_eq!(span, CALL_SITE);
                    source.push_str(text);
                    source.push(' ');
                }
                OutEntry::Punct { span, ch, .. } => {
                    assert_eq!(span, CALL_SITE);
                    source.push(ch);
                }
                OutEntry::Group { .. } => source.push_str("{ "),
                OutEntry::Copy(_) => unreachable!("no input to copy"),
            }
        }
        source
    }

    /// `::core::compile_error! { "..." }` as the encoder writes it.
    fn compile_error_source(message: &str) -> String {
        format!(":: core :: compile_error ! {{ \"{message}\" }} ")
    }

    fn internal_error_source(message: &str) -> String {
        compile_error_source(&format!("internal error in trelmo-derive: {message}"))
    }

    /// The core refuses an input of another version, whatever the call asks
    /// for, with the message the bridge gives for an answer of another
    /// version: the two sides word a mismatch alike.
    #[test]
    fn core_names_both_versions_for_an_input_of_another_version() {
        let mut later = InputWriter::new().finish();
        later[4..8].copy_from_slice(&(wire::FORMAT_VERSION + 1).to_le_bytes());
        let expected = compile_error_source(&wire::version_error(
            Some(wire::FORMAT_VERSION + 1),
            Some(wire::FORMAT_VERSION),
        ));
        for derive in [DeriveKind::Pod as u32, DeriveKind::ByteHash as u32 + 1] {
            assert_eq!(call_core(derive, &later), expected);
        }
    }

    /// A bridge of the first format (no header) is answered in its own
    /// layout, this version's answer without the header, and reads the
    /// message; this bridge refuses such an answer before reading it.
    #[test]
    fn core_answers_a_bridge_without_versions_in_its_layout() {
        let first_format = 0u32.to_le_bytes();
        let answer = call_core_raw(DeriveKind::Pod as u32, &first_format);
        assert_eq!(
            wire::check_answer_version(&answer),
            Err(wire::version_error(Some(wire::FORMAT_VERSION), None))
        );
        let mut with_header = wire::ANSWER_MARK.to_vec();
        with_header.extend_from_slice(&wire::FORMAT_VERSION.to_le_bytes());
        with_header.extend_from_slice(&answer);
        assert_eq!(
            answer_source(&with_header),
            compile_error_source(&wire::version_error(None, Some(wire::FORMAT_VERSION)))
        );
    }

    #[test]
    fn core_reports_a_malformed_input_buffer_at_the_call_site() {
        let empty = InputWriter::new().finish();
        let truncated = empty[..empty.len() - 1].to_vec();
        assert_eq!(
            call_core(DeriveKind::Pod as u32, &truncated),
            internal_error_source("malformed input buffer: truncated")
        );
    }

    #[test]
    fn core_reports_an_unknown_derive_at_the_call_site() {
        let empty = InputWriter::new().finish();
        assert_eq!(
            call_core(DeriveKind::ByteHash as u32 + 1, &empty),
            internal_error_source("unknown derive number 9")
        );
    }

    /// The bridge's option bits are the ones the core reads: a known bit
    /// reaches the derive, which refuses the empty input as usual, and an
    /// unknown one is refused before it.
    #[test]
    fn core_reads_the_bridges_option_bits() {
        let empty = InputWriter::new().finish();
        let compact = Options {
            compact_checks: true,
        };
        let plain = call_core(DeriveKind::Zeroable as u32, &empty);
        assert_eq!(
            call_core(compact.derive_word(DeriveKind::Zeroable), &empty),
            plain
        );
        assert!(!plain.contains("internal error"), "{plain}");
        assert_eq!(
            call_core(DeriveKind::Zeroable as u32 | 1 << 9, &empty),
            internal_error_source("unknown option bits 512")
        );
    }

    #[test]
    fn core_answers_an_empty_input_with_compile_errors_only() {
        let empty = InputWriter::new().finish();
        let source = call_core(DeriveKind::AnyBitPattern as u32, &empty);
        assert!(
            source.starts_with(":: core :: compile_error ! {"),
            "{source}"
        );
    }
}
