// derive: CheckedBitPattern
#[repr(transparent)]
struct W(char);
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::CheckedBitPattern>() {}
//         assert_impl@site:3:10 :@site:3:10 :@site:3:10 <@site:3:10 char@3:10 >@site:3:10 (@site:3:10 )@site:3:10 ;@site:3:10
//     }
// };
// #[doc = " `trelmo`-generated type for internal purposes only."]
// #[repr(transparent)]
// #[derive(::core::clone::Clone, ::core::marker::Copy)]
// #[allow(missing_docs)]
// pub struct WBits@3:8 {
//     field0@3:8 : <char@3:10 as ::trelmo::CheckedBitPattern>::Bits,
// }
// #[automatically_derived]
// unsafe impl ::trelmo::AnyBitPattern for WBits@3:8 {}
// #[automatically_derived]
// unsafe impl ::trelmo::Zeroable for WBits@3:8 {}
// #[allow(unexpected_cfgs)]
// const _: () = {
//     #[automatically_derived]
//     #[cfg(not(target_arch = "spirv"))]
//     impl ::core::fmt::Debug for WBits@3:8 {
//         fn fmt(&self, __f@mixed : &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
//             let mut __debug_struct@mixed = ::core::fmt::Formatter::debug_struct(__f@mixed , ::core::stringify!(WBits@3:8 ));
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , ::core::stringify!(field0@3:8 ), &{ self.field0@3:8 });
//             ::core::fmt::DebugStruct::finish(&mut __debug_struct@mixed )
//         }
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for W@3:8 {
//     type Bits = WBits@3:8 ;
//     #[inline]
//     #[allow(clippy::double_comparisons, unused)]
//     fn is_valid_bit_pattern(__bits@mixed : &WBits@3:8 ) -> ::core::primitive::bool {
//         <char@3:10 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(&{ __bits@mixed .field0@3:8 }) && true
//     }
// }
