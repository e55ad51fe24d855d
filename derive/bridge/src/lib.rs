//! The Rust side of trelmo-derive's bridge to its C++ core, for
//! trelmo-derive alone: it has no stable interface of its own.
//!
//! It is a crate of its own so that it compiles while trelmo-derive's build
//! script compiles the core, instead of after it: the proc-macro crate,
//! which must wait for the core, is left with the registrations alone.
//!
//! The compiler's token types exist here as everywhere (`proc_macro` is
//! part of every toolchain), but they work only inside a macro call: the
//! bridge runs only when trelmo-derive's derives call it.

#![deny(unsafe_op_in_unsafe_fn)]

extern crate proc_macro;

mod bridge;
mod token_text;
pub mod wire;

pub use bridge::{expand, Core, DeriveKind, Options};
