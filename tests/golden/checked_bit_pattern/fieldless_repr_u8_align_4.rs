// derive: CheckedBitPattern
#[repr(u8, align(4))]
pub enum Level {
    Low,
    High,
}
// expands to:
// #[doc = " `trelmo`-generated type for internal purposes only."]
// #[derive(::core::clone::Clone, ::core::marker::Copy, ::trelmo::AnyBitPattern)]
// #[repr(C, align(4))]
// pub@3:1 struct LevelBits@2:1 {
//     tag: ::core::primitive::u8,
// }
// #[allow(unexpected_cfgs)]
// const _: () = {
//     #[automatically_derived]
//     #[cfg(not(target_arch = "spirv"))]
//     impl ::core::fmt::Debug for LevelBits@2:1 {
//         fn fmt(&self, __f@mixed : &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
//             let mut __debug_struct@mixed = ::core::fmt::Formatter::debug_struct(__f@mixed , ::core::stringify!(LevelBits@2:1 ));
//             ::core::fmt::DebugStruct::field(&mut __debug_struct@mixed , "tag", &self.tag);
//             ::core::fmt::DebugStruct::finish(&mut __debug_struct@mixed )
//         }
//     }
// };
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<LevelBits@2:1 >() == ::core::mem::size_of::<Level@3:10 >() && ::core::mem::align_of::<LevelBits@2:1 >() == ::core::mem::align_of::<Level@3:10 >(), "derive(CheckedBitPattern) could not give the bits type the layout of this type",);
// };
// #[automatically_derived]
// unsafe impl ::trelmo::CheckedBitPattern for Level@3:10 {
//     type Bits = LevelBits@2:1 ;
//     #[inline]
//     #[allow(clippy::double_comparisons)]
//     fn is_valid_bit_pattern(__bits@mixed : & <Self as ::trelmo::CheckedBitPattern>::Bits) -> ::core::primitive::bool {
//         __bits@mixed .tag >= 0@2:1 && __bits@mixed .tag <= 1@2:1
//     }
// }
