// derive: CheckedBitPattern
#[repr(u8)]
enum E {
    A = 1,
    B = 5,
    C = 3,
}
// expands to:
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for E@3:6 {
//     type Bits = ::core::primitive::u8;
//     #[inline]
//     #[allow(clippy::double_comparisons)]
//     fn is_valid_bit_pattern(__bits@mixed : & <Self as ::trelmo::CheckedBitPattern>::Bits) -> ::core::primitive::bool {
//         ::core::matches!(*__bits@mixed , 1@2:1 | 5@2:1 | 3@2:1 )
//     }
// }
