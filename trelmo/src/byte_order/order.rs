// The two byte orders, the sealed trait that names them, and their aliases.

use core::fmt::Debug;
use core::hash::Hash;

use crate::{Pod, Zeroable};

/// A byte order: [`LittleEndian`] or [`BigEndian`].
///
/// The numbers of this module take their byte order as a type parameter,
/// so that code generic over the order (`fn read<O: ByteOrder>(...)`) is
/// compiled once for each order, with no branch left at run time.
///
/// The trait is sealed: a third order would have no meaning, and the
/// numbers' `get` and `set` decode and encode by [`IS_BIG_ENDIAN`] alone.
/// Each order is [`Pod`](trait@Pod), as a zero-sized unit is: a type generic
/// over the order whose derive bounds its parameter by a trait of this
/// crate, such as `#[derive(Pod)] #[repr(transparent)] struct Length<O>(U32<O>)`,
/// meets the bound with any order.
///
/// [`IS_BIG_ENDIAN`]: ByteOrder::IS_BIG_ENDIAN
pub trait ByteOrder:
    sealed::Sealed + Pod + Debug + Default + Eq + Ord + Hash + Send + Sync + Unpin + 'static
{
    /// Whether the most significant byte comes first.
    const IS_BIG_ENDIAN: bool;
}

mod sealed {
    // Public in a private module: nameable as a supertrait, implementable only
    // here.
    pub trait Sealed {}
}

/// The byte order with the least significant byte first, as x86 and most
/// ARM machines store numbers.
///
/// A unit type rather than an uninhabited one: the numbers only carry it as
/// a zero-sized marker, but as a value it can be passed, defaulted and
/// compared like any other, and it is [`Pod`](trait@Pod), which generic
/// code and derives over [`ByteOrder`] may need.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct LittleEndian;

/// The byte order with the most significant byte first, as network
/// protocols and many file formats store numbers.
///
/// A unit type, as [`LittleEndian`] is.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct BigEndian;

// SAFETY: a unit struct has no bytes at all, and its one value is made of
// none.
unsafe impl Zeroable for LittleEndian {}
// SAFETY: as for `Zeroable` above; it is `Copy` and `'static`.
unsafe impl Pod for LittleEndian {}
// SAFETY: as for `LittleEndian`.
unsafe impl Zeroable for BigEndian {}
// SAFETY: as for `LittleEndian`.
unsafe impl Pod for BigEndian {}

impl sealed::Sealed for LittleEndian {}
impl ByteOrder for LittleEndian {
    const IS_BIG_ENDIAN: bool = false;
}

impl sealed::Sealed for BigEndian {}
impl ByteOrder for BigEndian {
    const IS_BIG_ENDIAN: bool = true;
}

/// Short for [`LittleEndian`].
pub type LE = LittleEndian;

/// Short for [`BigEndian`].
pub type BE = BigEndian;

/// The byte order of network protocols: [`BigEndian`].
pub type NetworkEndian = BigEndian;

/// The byte order of the target the program is compiled for:
/// [`LittleEndian`] on little-endian targets, [`BigEndian`] on big-endian
/// ones.
#[cfg(target_endian = "little")]
pub type NativeEndian = LittleEndian;

/// The byte order of the target the program is compiled for:
/// [`LittleEndian`] on little-endian targets, [`BigEndian`] on big-endian
/// ones.
#[cfg(target_endian = "big")]
pub type NativeEndian = BigEndian;
