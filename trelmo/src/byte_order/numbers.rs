// The ten numbers stored in a given byte order: a byte array that reads and
// writes as the native number.

use core::cmp::Ordering;
use core::fmt;
use core::hash::{Hash, Hasher};
use core::marker::PhantomData;

use super::{ByteOrder, LittleEndian};
use crate::{Pod, Zeroable};

// What every number has, integer or float. The order is a `PhantomData`:
// zero-sized with alignment 1, so `repr(transparent)` gives the number the
// layout of its byte array, and `Copy` and `'static` whatever the order, so
// that `Pod`'s supertraits hold. The traits are written by hand because
// derived ones would ask the same of the order type.
macro_rules! number {
    ($name:ident, $native:ident, $size:literal, $example:literal, $semantics:literal) => {
        #[doc = concat!("A `", stringify!($native), "` stored as ", stringify!($size),
            " bytes in the byte order `O` ([`BigEndian`](super::BigEndian) or [`LittleEndian`]).")]
        ///
        /// It has alignment 1 and no padding, and any bytes are a valid
        /// value: it is [`Pod`](trait@Pod), so a struct of these numbers can
        /// be read in place from any offset of a byte buffer, and written out
        /// as the same bytes on every machine.
        #[doc = concat!("[`get`](Self::get) and [`set`](Self::set) convert from and to `",
            stringify!($native), "` (they compile to the same code as `",
            stringify!($native), "::from_be_bytes` and `to_be_bytes`, or their `le` forms);")]
        #[doc = $semantics]
        ///
        /// ```
        #[doc = concat!("use trelmo::byte_order::{", stringify!($name), ", BE, LE};")]
        ///
        #[doc = concat!("let value = ", stringify!($name), "::<BE>::new(", stringify!($example), ");")]
        #[doc = concat!("assert_eq!(value.get(), ", stringify!($example), ");")]
        #[doc = concat!("assert_eq!(value.to_bytes(), ", stringify!($example), stringify!($native),
            ".to_be_bytes());")]
        #[doc = concat!("assert_eq!(", stringify!($name), "::<LE>::from(", stringify!($example),
            ").to_bytes(), ", stringify!($example), stringify!($native), ".to_le_bytes());")]
        ///
        /// // Alignment 1: a value can be viewed at an odd offset of a buffer.
        #[doc = concat!("let mut buffer = [0u8; 1 + ", stringify!($size), "];")]
        /// buffer[1..].copy_from_slice(&value.to_bytes());
        #[doc = concat!("let read: &", stringify!($name), "<BE> = trelmo::from_bytes(&buffer[1..]);")]
        /// assert_eq!(*read, value);
        /// ```
        #[repr(transparent)]
        pub struct $name<O>([u8; $size], PhantomData<O>);

        impl<O: ByteOrder> $name<O> {
            /// The value 0: all bytes zero, whatever the order.
            pub const ZERO: Self = Self([0; $size], PhantomData);

            /// The value stored in the order `O`.
            #[inline]
            #[must_use]
            pub const fn new(value: $native) -> Self {
                if O::IS_BIG_ENDIAN {
                    Self(value.to_be_bytes(), PhantomData)
                } else {
                    Self(value.to_le_bytes(), PhantomData)
                }
            }

            /// The number made of these bytes, read in the order `O`.
            #[inline]
            #[must_use]
            pub const fn from_bytes(bytes: [u8; $size]) -> Self {
                Self(bytes, PhantomData)
            }

            /// The bytes as they are stored, in the order `O`.
            #[inline]
            #[must_use]
            pub const fn to_bytes(self) -> [u8; $size] {
                self.0
            }

            /// The value, read from the bytes in the order `O`.
            #[inline]
            #[must_use]
            pub const fn get(self) -> $native {
                if O::IS_BIG_ENDIAN {
                    <$native>::from_be_bytes(self.0)
                } else {
                    <$native>::from_le_bytes(self.0)
                }
            }

            /// Stores `value` in the order `O`.
            #[inline]
            pub const fn set(&mut self, value: $native) {
                *self = Self::new(value);
            }
        }

        impl<O> Clone for $name<O> {
            #[inline]
            fn clone(&self) -> Self {
                *self
            }
        }

        impl<O> Copy for $name<O> {}

        // SAFETY: a byte array with a zero-sized marker, whose zero bytes are
        // the number 0.
        unsafe impl<O: ByteOrder> Zeroable for $name<O> {}

        // SAFETY: `repr(transparent)` over `[u8; N]` beside a `PhantomData`:
        // no padding, every bit pattern is a number, no pointer and no
        // interior mutability; `Copy` holds for every order and `'static`
        // for every `ByteOrder`.
        unsafe impl<O: ByteOrder> Pod for $name<O> {}

        const _: () = assert!(
            core::mem::size_of::<$name<LittleEndian>>() == core::mem::size_of::<$native>()
                && core::mem::align_of::<$name<LittleEndian>>() == 1
        );

        impl<O: ByteOrder> Default for $name<O> {
            #[inline]
            fn default() -> Self {
                Self::ZERO
            }
        }

        impl<O: ByteOrder> From<$native> for $name<O> {
            #[inline]
            fn from(value: $native) -> Self {
                Self::new(value)
            }
        }

        impl<O: ByteOrder> From<$name<O>> for $native {
            #[inline]
            fn from(value: $name<O>) -> Self {
                value.get()
            }
        }

        impl<O: ByteOrder> PartialEq for $name<O> {
            #[inline]
            fn eq(&self, other: &Self) -> bool {
                self.get() == other.get()
            }
        }

        // One way only: an impl for the native type would leave comparisons
        // of native values (`x == [].into()`, `assert_eq!(array, [])`) with
        // two candidates, which breaks inference in code that never names
        // these numbers.
        impl<O: ByteOrder> PartialEq<$native> for $name<O> {
            #[inline]
            fn eq(&self, other: &$native) -> bool {
                self.get() == *other
            }
        }

        formats!($name: Debug, Display);
    };
}

// The formatting traits, each shown as the value's, flags and all.
macro_rules! formats {
    ($name:ident: $($format:ident),*) => {$(
        impl<O: ByteOrder> fmt::$format for $name<O> {
            #[inline]
            fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
                fmt::$format::fmt(&self.get(), f)
            }
        }
    )*};
}

// Integers are totally ordered and hash as their value, so that equal
// numbers hash equally in either order and as the native integer.
macro_rules! integer {
    ($name:ident, $native:ident, $size:literal) => {
        number!($name, $native, $size, 5,
            "equality, ordering, hashing and formatting are those of the value.");

        impl<O: ByteOrder> Eq for $name<O> {}

        impl<O: ByteOrder> PartialOrd for $name<O> {
            #[inline]
            fn partial_cmp(&self, other: &Self) -> Option<Ordering> {
                Some(self.cmp(other))
            }
        }

        impl<O: ByteOrder> Ord for $name<O> {
            #[inline]
            fn cmp(&self, other: &Self) -> Ordering {
                self.get().cmp(&other.get())
            }
        }

        impl<O: ByteOrder> Hash for $name<O> {
            #[inline]
            fn hash<H: Hasher>(&self, state: &mut H) {
                self.get().hash(state);
            }
        }

        formats!($name: Binary, Octal, LowerHex, UpperHex);
    };
}

// Floats compare as the native floats do: NaN equals nothing, `-0.0` equals
// `0.0`, and the order is partial; so there is no `Eq`, `Ord` or `Hash`.
macro_rules! float {
    ($name:ident, $native:ident, $size:literal) => {
        number!($name, $native, $size, 1.5,
            "equality, ordering and formatting are those of the value, as the native float's \
            (NaN equals nothing, `-0.0` equals `0.0`).");

        impl<O: ByteOrder> PartialOrd for $name<O> {
            #[inline]
            fn partial_cmp(&self, other: &Self) -> Option<Ordering> {
                self.get().partial_cmp(&other.get())
            }
        }

        formats!($name: LowerExp, UpperExp);
    };
}

integer!(U16, u16, 2);
integer!(U32, u32, 4);
integer!(U64, u64, 8);
integer!(U128, u128, 16);
integer!(I16, i16, 2);
integer!(I32, i32, 4);
integer!(I64, i64, 8);
integer!(I128, i128, 16);
float!(F32, f32, 4);
float!(F64, f64, 8);
