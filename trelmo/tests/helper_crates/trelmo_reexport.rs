//! A crate that re-exports the trait library, derives included, for crates
//! that use it only through this one.

pub use hidden_trelmo as lib;
