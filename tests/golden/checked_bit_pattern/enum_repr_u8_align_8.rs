// derive: CheckedBitPattern
#[repr(u8, align(8))]
pub enum E {
    A(u8),
    B { x: u16, y: u8 },
    C,
}
// expands to:
// #[doc = " `trelmo`-generated type for internal purposes only."]
// #[derive(::core::clone::Clone, ::core::marker::Copy, ::trelmo::AnyBitPattern)]
// #[repr(C, align(8))]
// #[allow(non_snake_case)]
// pub@3:1 union EBits@2:1 where for<'__trelmo_bits> EVariantA@4:5 : ::trelmo::CheckedBitPattern, for<'__trelmo_bits> EVariantB@5:5 : ::trelmo::CheckedBitPattern, for<'__trelmo_bits> EVariantC@6:5 : ::trelmo::CheckedBitPattern, {
//     __tag: ::core::primitive::u8,
//     A@4:5 : <EVariantA@4:5 as ::trelmo::CheckedBitPattern>::Bits,
//     B@5:5 : <EVariantB@5:5 as ::trelmo::CheckedBitPattern>::Bits,
//     C@6:5 : <EVariantC@6:5 as ::trelmo::CheckedBitPattern>::Bits,
// }
// #[allow(unexpected_cfgs)]
// const _: () = {
//     #[automatically_derived]
//     #[cfg(not(target_arch = "spirv"))]
//     impl ::core::fmt::Debug for EBits@2:1 where for<'__trelmo_bits> EVariantA@4:5 : ::trelmo::CheckedBitPattern, for<'__trelmo_bits> EVariantB@5:5 : ::trelmo::CheckedBitPattern, for<'__trelmo_bits> EVariantC@6:5 : ::trelmo::CheckedBitPattern, {
//         fn fmt(&self, __f@mixed : &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
//             let mut __debug_struct@mixed = ::core::fmt::Formatter::debug_struct(__f@mixed , ::core::stringify!(EBits@2:1 ));
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , "tag", unsafe { &self.__tag });
//             ::core::fmt::DebugStruct::finish_non_exhaustive(&mut __debug_struct@mixed )
//         }
//     }
// };
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<EBits@2:1 >() == ::core::mem::size_of::<E@3:10 >() && ::core::mem::align_of::<EBits@2:1 >() == ::core::mem::align_of::<E@3:10 >(), "derive(CheckedBitPattern) could not give the bits type the layout of this type",);
// };
// #[doc(hidden)]
// #[derive(::core::clone::Clone, ::core::marker::Copy, ::trelmo::CheckedBitPattern)]
// #[repr(C)]
// pub@3:1 struct EVariantA@4:5 (::core::primitive::u8, u8@4:7 );
// #[doc(hidden)]
// #[derive(::core::clone::Clone, ::core::marker::Copy, ::trelmo::CheckedBitPattern)]
// #[repr(C)]
// pub@3:1 struct EVariantB@5:5 (::core::primitive::u8, u16@5:12 , u8@5:20 );
// #[doc(hidden)]
// #[derive(::core::clone::Clone, ::core::marker::Copy, ::trelmo::CheckedBitPattern)]
// #[repr(C)]
// pub@3:1 struct EVariantC@6:5 (::core::primitive::u8,);
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for E@3:10 where for<'__trelmo_bits> EVariantA@4:5 : ::trelmo::CheckedBitPattern, for<'__trelmo_bits> EVariantB@5:5 : ::trelmo::CheckedBitPattern, for<'__trelmo_bits> EVariantC@6:5 : ::trelmo::CheckedBitPattern, {
//     type Bits = EBits@2:1 ;
//     #[inline]
//     #[allow(clippy::double_comparisons)]
//     fn is_valid_bit_pattern(__bits@mixed : & <Self as ::trelmo::CheckedBitPattern>::Bits) -> ::core::primitive::bool {
//         match unsafe { __bits@mixed .__tag } {
//             0@4:5 => {
//                 let __payload@mixed = unsafe { &__bits@mixed .A@4:5 };
//                 <EVariantA@4:5 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(__payload@mixed )
//             }
//             1@5:5 => {
//                 let __payload@mixed = unsafe { &__bits@mixed .B@5:5 };
//                 <EVariantB@5:5 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(__payload@mixed )
//             }
//             2@6:5 => {
//                 let __payload@mixed = unsafe { &__bits@mixed .C@6:5 };
//                 <EVariantC@6:5 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(__payload@mixed )
//             }
//             _ => false,
//         }
//     }
// }
