// derive: CheckedBitPattern
#[repr(C)]
pub enum E {
    A,
    B,
}
// expands to:
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for E@3:10 {
//     type Bits = <[::core::primitive::u8; ::core::mem::size_of::<E@3:10 >()] as ::trelmo::derive::EnumTagIntegerBytes>::Integer;
//     #[inline]
//     #[allow(clippy::double_comparisons)]
//     fn is_valid_bit_pattern(__bits@mixed : & <Self as ::trelmo::CheckedBitPattern>::Bits) -> ::core::primitive::bool { *__bits@mixed >= 0@2:1 && *__bits@mixed <= 1@2:1 }
// }
