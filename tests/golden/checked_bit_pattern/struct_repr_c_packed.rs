// derive: CheckedBitPattern
#[repr(C, packed)]
struct Packed {
    a: u8,
    b: u32,
}
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::CheckedBitPattern>() {}
//         assert_impl@site:4:8 :@site:4:8 :@site:4:8 <@site:4:8 u8@4:8 >@site:4:8 (@site:4:8 )@site:4:8 ;@site:4:8
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::CheckedBitPattern>() {}
//         assert_impl@site:5:8 :@site:5:8 :@site:5:8 <@site:5:8 u32@5:8 >@site:5:8 (@site:5:8 )@site:5:8 ;@site:5:8
//     }
// };
// #[doc = " `trelmo`-generated type for internal purposes only."]
// #[repr(C, packed(1))]
// #[derive(::core::clone::Clone, ::core::marker::Copy)]
// #[allow(missing_docs)]
// pub struct PackedBits@3:8 {
//     a@4:5 : <u8@4:8 as ::trelmo::CheckedBitPattern>::Bits,
//     b@5:5 : <u32@5:8 as ::trelmo::CheckedBitPattern>::Bits,
// }
// #[automatically_derived]
// unsafe impl ::trelmo::AnyBitPattern for PackedBits@3:8 {}
// #[automatically_derived]
// unsafe impl ::trelmo::Zeroable for PackedBits@3:8 {}
// #[allow(unexpected_cfgs)]
// const _: () = {
//     #[automatically_derived]
//     #[cfg(not(target_arch = "spirv"))]
//     impl ::core::fmt::Debug for PackedBits@3:8 {
//         fn fmt(&self, __f@mixed : &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
//             let mut __debug_struct@mixed = ::core::fmt::Formatter::debug_struct(__f@mixed , ::core::stringify!(PackedBits@3:8 ));
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , ::core::stringify!(a@4:5 ), &{ self.a@4:5 });
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , ::core::stringify!(b@5:5 ), &{ self.b@5:5 });
//             ::core::fmt::DebugStruct::finish(&mut __debug_struct@mixed )
//         }
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for Packed@3:8 {
//     type Bits = PackedBits@3:8 ;
//     #[inline]
//     #[allow(clippy::double_comparisons, unused)]
//     fn is_valid_bit_pattern(__bits@mixed : &PackedBits@3:8 ) -> ::core::primitive::bool {
//         <u8@4:8 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(&{ __bits@mixed .a@4:5 }) && <u32@5:8 as ::trelmo::CheckedBitPattern>::is_valid_bit_pattern(&{ __bits@mixed .b@5:5 }) && true
//     }
// }
