// derive: CheckedBitPattern
#[trelmo(crate = "tm")]
#[repr(C)]
enum E {
    A(u8),
    B,
}
// expands to:
// #[repr(C)]
// #[allow(dead_code)]
// enum EDiscriminant@4:6 {
//     A@5:5 ,
//     B@6:5 ,
// }
// #[doc = " `trelmo`-generated type for internal purposes only."]
// #[derive(::core::clone::Clone, ::core::marker::Copy, tm@2:18 ::AnyBitPattern)]
// #[trelmo(crate = "tm"@2:18 )]
// #[repr(C)]
// struct EBits@2:1 where for<'__trelmo_bits> EVariantA@5:5 : tm@2:18 ::CheckedBitPattern, for<'__trelmo_bits> EVariantB@6:5 : tm@2:18 ::CheckedBitPattern, {
//     tag: <[::core::primitive::u8; ::core::mem::size_of::<EDiscriminant@4:6 >()] as tm@2:18 ::derive::EnumTagIntegerBytes>::Integer,
//     payload: EVariants@2:1 ,
// }
// #[allow(unexpected_cfgs)]
// const _: () = {
//     #[automatically_derived]
//     #[cfg(not(target_arch = "spirv"))]
//     impl ::core::fmt::Debug for EBits@2:1 where for<'__trelmo_bits> EVariantA@5:5 : tm@2:18 ::CheckedBitPattern, for<'__trelmo_bits> EVariantB@6:5 : tm@2:18 ::CheckedBitPattern, {
//         fn fmt(&self, __f@mixed : &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
//             let mut __debug_struct@mixed = ::core::fmt::Formatter::debug_struct(__f@mixed , ::core::stringify!(EBits@2:1 ));
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , "tag", &self.tag);
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , "payload", &self.payload);
//             ::core::fmt::DebugStruct::finish(&mut __debug_struct@mixed )
//         }
//     }
// };
// #[doc(hidden)]
// #[derive(::core::clone::Clone, ::core::marker::Copy, tm@2:18 ::AnyBitPattern)]
// #[trelmo(crate = "tm"@2:18 )]
// #[repr(C)]
// #[allow(non_snake_case)]
// union EVariants@2:1 where for<'__trelmo_bits> EVariantA@5:5 : tm@2:18 ::CheckedBitPattern, for<'__trelmo_bits> EVariantB@6:5 : tm@2:18 ::CheckedBitPattern, {
//     A@5:5 : <EVariantA@5:5 as tm@2:18 ::CheckedBitPattern>::Bits,
//     B@6:5 : <EVariantB@6:5 as tm@2:18 ::CheckedBitPattern>::Bits,
// }
// #[allow(unexpected_cfgs)]
// const _: () = {
//     #[automatically_derived]
//     #[cfg(not(target_arch = "spirv"))]
//     impl ::core::fmt::Debug for EVariants@2:1 where for<'__trelmo_bits> EVariantA@5:5 : tm@2:18 ::CheckedBitPattern, for<'__trelmo_bits> EVariantB@6:5 : tm@2:18 ::CheckedBitPattern, {
//         fn fmt(&self, __f@mixed : &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
//             let mut __debug_struct@mixed = ::core::fmt::Formatter::debug_struct(__f@mixed , ::core::stringify!(EVariants@2:1 ));
//             ::core::fmt::DebugStruct::finish_non_exhaustive(&mut __debug_struct@mixed )
//         }
//     }
// };
// #[doc(hidden)]
// #[derive(::core::clone::Clone, ::core::marker::Copy, tm@2:18 ::CheckedBitPattern)]
// #[trelmo(crate = "tm"@2:18 )]
// #[repr(C)]
// struct EVariantA@5:5 (u8@5:7 );
// #[doc(hidden)]
// #[derive(::core::clone::Clone, ::core::marker::Copy, tm@2:18 ::CheckedBitPattern)]
// #[trelmo(crate = "tm"@2:18 )]
// #[repr(C)]
// struct EVariantB@6:5 ();
// #[automatically_derived]
// unsafe impl tm@2:18 ::CheckedBitPattern for E@4:6 where for<'__trelmo_bits> EVariantA@5:5 : tm@2:18 ::CheckedBitPattern, for<'__trelmo_bits> EVariantB@6:5 : tm@2:18 ::CheckedBitPattern, {
//     type Bits = EBits@2:1 ;
//     #[inline]
//     #[allow(clippy::double_comparisons)]
//     fn is_valid_bit_pattern(__bits@mixed : & <Self as tm@2:18 ::CheckedBitPattern>::Bits) -> ::core::primitive::bool {
//         match __bits@mixed .tag {
//             0@5:5 => {
//                 let __payload@mixed = unsafe { &__bits@mixed .payload.A@5:5 };
//                 <EVariantA@5:5 as tm@2:18 ::CheckedBitPattern>::is_valid_bit_pattern(__payload@mixed )
//             }
//             1@6:5 => {
//                 let __payload@mixed = unsafe { &__bits@mixed .payload.B@6:5 };
//                 <EVariantB@6:5 as tm@2:18 ::CheckedBitPattern>::is_valid_bit_pattern(__payload@mixed )
//             }
//             _ => false,
//         }
//     }
// }
