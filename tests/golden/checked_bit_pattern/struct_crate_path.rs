// derive: CheckedBitPattern
#[trelmo(crate = "reexport::lib")]
#[repr(C)]
struct S(bool);
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: reexport@2:18 :@2:18 :@2:18 lib@2:18 ::CheckedBitPattern>() {}
//         assert_impl@site:4:10 :@site:4:10 :@site:4:10 <@site:4:10 bool@4:10 >@site:4:10 (@site:4:10 )@site:4:10 ;@site:4:10
//     }
// };
// #[doc = " `trelmo`-generated type for internal purposes only."]
// #[repr(C)]
// #[derive(::core::clone::Clone, ::core::marker::Copy)]
// #[allow(missing_docs)]
// pub struct SBits@4:8 {
//     field0@4:8 : <bool@4:10 as reexport@2:18 :@2:18 :@2:18 lib@2:18 ::CheckedBitPattern>::Bits,
// }
// #[automatically_derived]
// unsafe impl reexport@2:18 :@2:18 :@2:18 lib@2:18 ::AnyBitPattern for SBits@4:8 {}
// #[automatically_derived]
// unsafe impl reexport@2:18 :@2:18 :@2:18 lib@2:18 ::Zeroable for SBits@4:8 {}
// #[allow(unexpected_cfgs)]
// const _: () = {
//     #[automatically_derived]
//     #[cfg(not(target_arch = "spirv"))]
//     impl ::core::fmt::Debug for SBits@4:8 {
//         fn fmt(&self, __f@mixed : &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
//             let mut __debug_struct@mixed = ::core::fmt::Formatter::debug_struct(__f@mixed , ::core::stringify!(SBits@4:8 ));
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , ::core::stringify!(field0@4:8 ), &{ self.field0@4:8 });
//             ::core::fmt::DebugStruct::finish(&mut __debug_struct@mixed )
//         }
//     }
// };
// #[automatically_derived]
// unsafe impl reexport@2:18 :@2:18 :@2:18 lib@2:18 ::CheckedBitPattern for S@4:8 {
//     type Bits = SBits@4:8 ;
//     #[inline]
//     #[allow(clippy::double_comparisons, unused)]
//     fn is_valid_bit_pattern(__bits@mixed : &SBits@4:8 ) -> ::core::primitive::bool {
//         <bool@4:10 as reexport@2:18 :@2:18 :@2:18 lib@2:18 ::CheckedBitPattern>::is_valid_bit_pattern(&{ __bits@mixed .field0@4:8 }) && true
//     }
// }
