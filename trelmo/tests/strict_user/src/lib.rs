//! A library that uses every derive of `trelmo` under strict lints.
#![deny(warnings, missing_docs)]
#![forbid(unsafe_code)]

use core::marker::PhantomData;

use trelmo::{
    AnyBitPattern, ByteEq, ByteHash, CheckedBitPattern, Contiguous, NoUninit, Pod,
    TransparentWrapper, Zeroable,
};

/// A plain header.
#[derive(Clone, Copy, Debug, Pod, Zeroable, ByteEq, ByteHash)]
#[repr(C)]
pub struct Header {
    /// The magic bytes.
    pub magic: [u8; 4],
    /// The length.
    pub length: u32,
}

/// A record around a header, whose layout its field types do not fix for
/// the derive: it checks for gaps around them.
#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C, align(8))]
pub struct Record {
    /// The header.
    pub header: Header,
    /// A count.
    pub count: u16,
    /// Flags.
    pub flags: [u8; 6],
}

/// A generic, packed record with an inline bound.
#[derive(Clone, Copy, Pod, Zeroable)]
#[repr(C, packed)]
pub struct Packed<T: Copy + 'static> {
    /// A tag.
    pub tag: u8,
    /// The value.
    pub value: T,
}

/// Any bits will do.
#[derive(Clone, Copy, AnyBitPattern)]
#[repr(C)]
pub struct Words<const N: usize> {
    /// The words.
    pub words: [u32; N],
}

/// A borrowed view with a lifetime and a type parameter.
#[derive(Zeroable)]
pub struct View<'a, T: Copy> {
    /// The length.
    pub len: u32,
    /// What it views.
    pub first: Option<&'a T>,
}

/// Explicit bounds.
#[derive(Zeroable)]
#[zeroable(bound = "T: Copy")]
pub struct Explicit<'a, T> {
    /// A marker.
    pub marker: PhantomData<&'a T>,
}

/// A newtype with a marker.
#[derive(TransparentWrapper)]
#[repr(transparent)]
#[transparent(f32)]
pub struct Meters<'a, U: Copy> {
    /// The value.
    pub value: f32,
    /// The unit.
    pub unit: PhantomData<&'a U>,
}

/// A level.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Contiguous, CheckedBitPattern, NoUninit, Zeroable)]
#[repr(u8)]
pub enum Level {
    /// Low.
    Low,
    /// High.
    High,
}

/// A message with fields, tag first.
#[derive(Clone, Copy, Debug, CheckedBitPattern, NoUninit)]
#[repr(u8)]
pub enum Message {
    /// A level.
    Level(Level, u8),
    /// A pair of bytes.
    Pair {
        /// The first.
        first: u8,
        /// The second.
        second: u8,
    },
}

/// A message with fields, tag and payload.
#[derive(Clone, Copy, Debug, CheckedBitPattern)]
#[repr(C)]
pub enum Tagged {
    /// A byte.
    Byte(u8),
    /// A flag.
    Flag(bool),
}

/// One variant, transparent.
#[derive(Clone, Copy, Debug, CheckedBitPattern)]
#[repr(transparent)]
pub enum Only {
    /// The only one.
    Only(Level),
}

/// Reads a message from two bytes.
pub fn read_message(bytes: [u8; 3]) -> Option<Message> {
    trelmo::checked::try_cast(bytes).ok()
}

/// A network packet's header in big-endian order, with no padding
/// wherever its fields lie.
#[derive(Clone, Copy, Debug, PartialEq, Pod, Zeroable)]
#[repr(C)]
pub struct PacketHeader {
    /// The kind of packet.
    pub kind: u8,
    /// The sequence number.
    pub sequence: trelmo::byte_order::U64<trelmo::byte_order::NetworkEndian>,
    /// The payload's length.
    pub length: trelmo::byte_order::U16<trelmo::byte_order::BE>,
}

/// A length in either byte order.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash, Pod, Zeroable, TransparentWrapper)]
#[repr(transparent)]
pub struct Length<O: trelmo::byte_order::ByteOrder>(pub trelmo::byte_order::U32<O>);

/// Reads a packet header at the start of a buffer, at any address.
pub fn read_packet_header(bytes: &[u8]) -> Option<&PacketHeader> {
    trelmo::try_from_bytes(bytes.get(..core::mem::size_of::<PacketHeader>())?).ok()
}
