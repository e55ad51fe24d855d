// derive: CheckedBitPattern
#[repr(C)]
pub struct P(u8, u16);
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::CheckedBitPattern>() {}
//         assert_impl@site:3:14 :@site:3:14 :@site:3:14 <@site:3:14 u8@3:14 >@site:3:14 (@site:3:14 )@site:3:14 ;@site:3:14
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::CheckedBitPattern>() {}
//         assert_impl@site:3:18 :@site:3:18 :@site:3:18 <@site:3:18 u16@3:18 >@site:3:18 (@site:3:18 )@site:3:18 ;@site:3:18
//     }
// };
// #[doc = " `trelmo`-generated type for internal purposes only."]
// #[repr(C)]
// #[derive(::core::clone::Clone, ::core::marker::Copy)]
// #[allow(missing_docs)]
// pub struct PBits@3:12 {
//     field0@3:12 : <u8@3:14 as ::trelmo::CheckedBitPattern>::Bits,
//     field1@3:12 : <u16@3:18 as ::trelmo::CheckedBitPattern>::Bits,
// }
// #[automatically_derived]
// unsafe impl ::trelmo::AnyBitPattern for PBits@3:12 {}
// #[automatically_derived]
// unsafe impl ::trelmo::Zeroable for PBits@3:12 {}
// #[allow(unexpected_cfgs)]
// const _: () = {
//     #[automatically_derived]
//     #[cfg(not(target_arch = "spirv"))]
//     impl ::core::fmt::Debug for PBits@3:12 {
//         fn fmt(&self, __f@mixed : &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
//             let mut __debug_struct@mixed = ::core::fmt::Formatter::debug_struct(__f@mixed , ::core::stringify!(PBits@3:12 ));
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , ::core::stringify!(field0@3:12 ), &{ self.field0@3:12 });
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , ::core::stringify!(field1@3:12 ), &{ self.field1@3:12 });
//             ::core::fmt::DebugStruct::finish(&mut __debug_struct@mixed )
//         }
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for P@3:12 {
//     type Bits = PBits@3:12 ;
//     #[inline]
//     #[allow(clippy::double_comparisons, unused)]
//     fn is_valid_bit_pattern(__bits@mixed : &PBits@3:12 ) -> ::core::primitive::bool {
//         <u8@3:14 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(&{ __bits@mixed .field0@3:12 }) && <u16@3:18 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(&{ __bits@mixed .field1@3:12 }) && true
//     }
// }
