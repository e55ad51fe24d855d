// derive: CheckedBitPattern
#[repr(C)]
struct Z;
// expands to:
// #[doc = " `trelmo`-generated type for internal purposes only."]
// #[repr(C)]
// #[derive(::core::clone::Clone, ::core::marker::Copy)]
// #[allow(missing_docs)]
// pub struct ZBits@3:8 {}
// #[automatically_derived]
// unsafe impl ::trelmo::AnyBitPattern for ZBits@3:8 {}
// #[automatically_derived]
// unsafe impl ::trelmo::Zeroable for ZBits@3:8 {}
// #[allow(unexpected_cfgs)]
// const _: () = {
//     #[automatically_derived]
//     #[cfg(not(target_arch = "spirv"))]
//     impl ::core::fmt::Debug for ZBits@3:8 {
//         fn fmt(&self, __f@mixed : &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
//             let mut __debug_struct@mixed = ::core::fmt::Formatter::debug_struct(__f@mixed , ::core::stringify!(ZBits@3:8 ));
//             ::core::fmt::DebugStruct::finish(&mut __debug_struct@mixed )
//         }
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for Z@3:8 {
//     type Bits = ZBits@3:8 ;
//     #[inline]
//     #[allow(clippy::double_comparisons, unused)]
//     fn is_valid_bit_pattern(__bits@mixed : &ZBits@3:8 ) -> ::core::primitive::bool { true }
// }
