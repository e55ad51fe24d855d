//! Pairs of functions that must compile to the same code in a release
//! build: `trelmo_OP_TYPE_ORDER` uses a byte-order number,
//! `std_OP_TYPE_ORDER` does the same with the standard library's
//! conversion on a byte array. `get` and `set` work through a reference,
//! as on a buffer; `get_value` and `new` by value.
#![no_std]

macro_rules! pairs {
    ($($name:ident $native:ident $size:literal),*) => {$(
        #[allow(non_snake_case)]
        pub mod $name {
            pairs!(@order $name $native $size, BE, "be", from_be_bytes, to_be_bytes);
            pairs!(@order $name $native $size, LE, "le", from_le_bytes, to_le_bytes);
        }
    )*};
    (@order $name:ident $native:ident $size:literal, $order:ident, $suffix:literal,
        $from:ident, $to:ident) => {
        pub mod $order {
            type Number = trelmo::byte_order::$name<trelmo::byte_order::$order>;

            #[export_name = concat!("trelmo_get_", stringify!($native), "_", $suffix)]
            pub fn get(number: &Number) -> $native {
                number.get()
            }

            #[export_name = concat!("std_get_", stringify!($native), "_", $suffix)]
            pub fn std_get(bytes: &[u8; $size]) -> $native {
                <$native>::$from(*bytes)
            }

            #[export_name = concat!("trelmo_set_", stringify!($native), "_", $suffix)]
            pub fn set(number: &mut Number, value: $native) {
                number.set(value);
            }

            #[export_name = concat!("std_set_", stringify!($native), "_", $suffix)]
            pub fn std_set(bytes: &mut [u8; $size], value: $native) {
                *bytes = value.$to();
            }

            #[export_name = concat!("trelmo_get_value_", stringify!($native), "_", $suffix)]
            pub fn get_value(number: Number) -> $native {
                number.get()
            }

            #[export_name = concat!("std_get_value_", stringify!($native), "_", $suffix)]
            pub fn std_get_value(bytes: [u8; $size]) -> $native {
                <$native>::$from(bytes)
            }

            #[export_name = concat!("trelmo_new_", stringify!($native), "_", $suffix)]
            pub fn new(value: $native) -> Number {
                Number::new(value)
            }

            #[export_name = concat!("std_new_", stringify!($native), "_", $suffix)]
            pub fn std_new(value: $native) -> [u8; $size] {
                value.$to()
            }
        }
    };
}

pairs!(
    U16 u16 2, U32 u32 4, U64 u64 8, U128 u128 16,
    I16 i16 2, I32 i32 4, I64 i64 8, I128 i128 16,
    F32 f32 4, F64 f64 8
);
