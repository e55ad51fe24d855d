// derive: CheckedBitPattern
#[repr(C)]
enum Big {
    A = 0,
    B = 0xFFFF_FFFF,
}
// expands to:
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for Big@3:6 {
//     type Bits = <[::core::primitive::u8; ::core::mem::size_of::<Big@3:6 >()] as ::trelmo::derive::EnumTagIntegerBytes>::Unsigned;
//     #[inline]
//     #[allow(clippy::double_comparisons)]
//     fn is_valid_bit_pattern(__bits@mixed : & <Self as ::trelmo::CheckedBitPattern>::Bits) -> ::core::primitive::bool {
//         ::core::matches!(*__bits@mixed , 0@2:1 | 4294967295@2:1 )
//     }
// }
