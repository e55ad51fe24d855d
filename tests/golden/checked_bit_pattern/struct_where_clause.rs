// derive: CheckedBitPattern
// The declaration's own where clause stays on the impl, before the
// bounds of the fields; a primitive field type needs none.
#[repr(C)]
struct S where u8: Copy, { a: u8, b: Flag }
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() where@5:10 u8@5:16 :@5:18 Copy@5:20 {
//         fn assert_impl<T: ::trelmo::CheckedBitPattern>() {}
//         assert_impl@site:5:31 :@site:5:31 :@site:5:31 <@site:5:31 u8@5:31 >@site:5:31 (@site:5:31 )@site:5:31 ;@site:5:31
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() where@5:10 u8@5:16 :@5:18 Copy@5:20 {
//         fn assert_impl<T: ::trelmo::CheckedBitPattern>() {}
//         assert_impl@site:5:38 :@site:5:38 :@site:5:38 <@site:5:38 Flag@5:38 >@site:5:38 (@site:5:38 )@site:5:38 ;@site:5:38
//     }
// };
// #[doc = " `trelmo`-generated type for internal purposes only."]
// #[repr(C)]
// #[derive(::core::clone::Clone, ::core::marker::Copy)]
// #[allow(missing_docs)]
// pub struct SBits@5:8 where for<'__trelmo_bits> Flag@5:38 : ::trelmo::CheckedBitPattern, {
//     a@5:28 : <u8@5:31 as ::trelmo::CheckedBitPattern>::Bits,
//     b@5:35 : <Flag@5:38 as ::trelmo::CheckedBitPattern>::Bits,
// }
// #[automatically_derived]
// unsafe impl ::trelmo::AnyBitPattern for SBits@5:8 where for<'__trelmo_bits> Flag@5:38 : ::trelmo::CheckedBitPattern, {}
// #[automatically_derived]
// unsafe impl ::trelmo::Zeroable for SBits@5:8 where for<'__trelmo_bits> Flag@5:38 : ::trelmo::CheckedBitPattern, {}
// #[allow(unexpected_cfgs)]
// const _: () = {
//     #[automatically_derived]
//     #[cfg(not(target_arch = "spirv"))]
//     impl ::core::fmt::Debug for SBits@5:8 where for<'__trelmo_bits> <Flag@5:38 as ::trelmo::CheckedBitPattern>::Bits: ::core::fmt::Debug, for<'__trelmo_bits> Flag@5:38 : ::trelmo::CheckedBitPattern, {
//         fn fmt(&self, __f@mixed : &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
//             let mut __debug_struct@mixed = ::core::fmt::Formatter::debug_struct(__f@mixed , ::core::stringify!(SBits@5:8 ));
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , ::core::stringify!(a@5:28 ), &{ self.a@5:28 });
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , ::core::stringify!(b@5:35 ), &{ self.b@5:35 });
//             ::core::fmt::DebugStruct::finish(&mut __debug_struct@mixed )
//         }
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for S@5:8 where@5:10 u8@5:16 :@5:18 Copy@5:20 , for<'__trelmo_bits> Flag@5:38 : ::trelmo::CheckedBitPattern, {
//     type Bits = SBits@5:8 ;
//     #[inline]
//     #[allow(clippy::double_comparisons, unused)]
//     fn is_valid_bit_pattern(__bits@mixed : &SBits@5:8 ) -> ::core::primitive::bool {
//         <u8@5:31 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(&{ __bits@mixed .a@5:28 }) && <Flag@5:38 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(&{ __bits@mixed .b@5:35 }) && true
//     }
// }
