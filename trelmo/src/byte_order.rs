// Numbers stored in a fixed byte order: the module's documentation and what
// it exports.

//! Numbers stored in a fixed byte order, for file formats and network
//! protocols.
//!
//! A binary format fixes the order of each number's bytes; a native `u32`
//! has the order of the machine that runs the program. [`U32<BigEndian>`]
//! is a `u32` kept as its four big-endian bytes: reading it with
//! [`get`](U32::get) and writing it with [`set`](U32::set) convert, and the
//! bytes in memory are those of the format, on every machine.
//!
//! The numbers are [`U16`], [`U32`], [`U64`], [`U128`], [`I16`], [`I32`],
//! [`I64`], [`I128`], [`F32`] and [`F64`], each generic over its order:
//! [`LittleEndian`] or [`BigEndian`], also named [`LE`], [`BE`] and
//! [`NetworkEndian`]; [`NativeEndian`] is the order of the target. Each is a
//! byte array with alignment 1 and no padding, and any bytes are a valid
//! value: they are [`Pod`](trait@crate::Pod) (so also
//! [`Zeroable`](trait@crate::Zeroable), [`NoUninit`](trait@crate::NoUninit),
//! [`AnyBitPattern`](trait@crate::AnyBitPattern) and
//! [`CheckedBitPattern`](trait@crate::CheckedBitPattern)). A `#[repr(C)]`
//! struct made of them and of byte arrays has no padding wherever its
//! fields lie, and can be viewed in place at any offset of a byte buffer:
//! [`from_bytes`](crate::from_bytes) never fails on the alignment.
//!
//! Each number has `new`, `get`, `set`, `from_bytes` and `to_bytes` (all
//! `const`), a `ZERO`, `From` conversions both ways with the native
//! number, and compares, hashes and formats as its value: the integers
//! are `Eq`, `Ord` and `Hash`, the floats only `PartialEq` and
//! `PartialOrd`, as the native floats are (NaN equals nothing). A number
//! also compares equal to the native value it holds.
//!
#![cfg_attr(feature = "derive", doc = "```")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! use trelmo::byte_order::{BE, U16, U32, U64};
//! use trelmo::{Pod, Zeroable};
//!
//! // A file header in big-endian order. With native integers, `created`
//! // would need four bytes of padding before it, and `Pod` would be refused.
//! #[derive(Clone, Copy, Debug, Pod, Zeroable)]
//! #[repr(C)]
//! struct Header {
//!     magic: [u8; 4],
//!     version: U16<BE>,
//!     flags: U16<BE>,
//!     length: U32<BE>,
//!     created: U64<BE>,
//! }
//!
//! let file = [
//!     b'T', b'R', b'L', b'M', 0, 2, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0x65, 0x43, 0x21, 0x00,
//!     // the rest of the file
//!     0xff, 0xff,
//! ];
//! let size = core::mem::size_of::<Header>();
//! assert_eq!(size, 20);
//! let header: &Header = trelmo::from_bytes(&file[..size]);
//! assert_eq!(&header.magic, b"TRLM");
//! assert_eq!(header.version.get(), 2);
//! assert_eq!(header.length, 256);
//! assert_eq!(u64::from(header.created), 0x6543_2100);
//!
//! // Writing: the bytes are the format's, whatever the machine.
//! let mut out = Header::zeroed();
//! out.magic = *b"TRLM";
//! out.version.set(2);
//! out.flags = U16::new(1);
//! out.length = 256.into();
//! out.created = U64::new(0x6543_2100);
//! assert_eq!(trelmo::bytes_of(&out), &file[..size]);
//!
//! // Alignment 1: a header can be viewed at any offset of a buffer.
//! let mut buffer = [0u8; 21];
//! buffer[1..].copy_from_slice(trelmo::bytes_of(&out));
//! let moved: &Header = trelmo::from_bytes(&buffer[1..]);
//! assert_eq!(moved.created, out.created);
//! ```
//!
//! Code can be generic over the order, through the sealed [`ByteOrder`]
//! trait; each order gets its own code, with no branch at run time:
//!
//! ```
//! use trelmo::byte_order::{ByteOrder, BE, LE, U32};
//!
//! fn total<O: ByteOrder>(lengths: &[U32<O>]) -> u32 {
//!     lengths.iter().map(|length| length.get()).sum()
//! }
//!
//! let bytes: [u8; 8] = [0, 0, 0, 1, 0, 0, 0, 2];
//! assert_eq!(total::<BE>(trelmo::cast_slice(&bytes)), 3);
//! assert_eq!(total::<LE>(trelmo::cast_slice(&bytes)), 0x0300_0000);
//! ```

mod numbers;
mod order;

pub use numbers::{F32, F64, I128, I16, I32, I64, U128, U16, U32, U64};
pub use order::{BigEndian, ByteOrder, LittleEndian, NativeEndian, NetworkEndian, BE, LE};
