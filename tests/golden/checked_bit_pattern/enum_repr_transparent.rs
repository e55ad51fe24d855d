// derive: CheckedBitPattern
#[repr(transparent)]
pub(crate) enum E {
    A(u32),
}
// expands to:
// #[doc = " `trelmo`-generated type for internal purposes only."]
// #[derive(::core::clone::Clone, ::core::marker::Copy, ::trelmo::CheckedBitPattern)]
// #[repr(C)]
// pub@3:1 (@3:4 crate@3:5 )@3:10 struct EBits@2:1 (u32@4:7 );
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for E@3:17 where for<'__trelmo_bits> EBits@2:1 : ::trelmo::CheckedBitPattern, {
//     type Bits = <EBits@2:1 as ::trelmo::CheckedBitPattern>::Bits;
//     #[inline]
//     #[allow(clippy::double_comparisons)]
//     fn is_valid_bit_pattern(__bits@mixed : & <Self as ::trelmo::CheckedBitPattern>::Bits) -> ::core::primitive::bool {
//         <EBits@2:1 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(__bits@mixed )
//     }
// }
