// derive: Contiguous
#[repr(i8)]
pub enum Level {
    Low = -2,
    Mid,
    High,
    Top,
}
// expands to:
// #[automatically_derived]
// unsafe impl ::trelmo::Contiguous for Level@3:10 {
//     type Int = ::core::primitive::i8;
//     #[allow(clippy::missing_docs_in_private_items)]
//     const MIN_VALUE: ::core::primitive::i8 = -2@2:1 ;
//     #[allow(clippy::missing_docs_in_private_items)]
//     const MAX_VALUE: ::core::primitive::i8 = 1@2:1 ;
//     #[inline]
//     fn from_integer(__value@mixed : <Self as ::trelmo::Contiguous>::Int) -> ::core::option::Option<Self> {
//         #[allow(clippy::manual_range_contains)]
//         if<Self as ::trelmo::Contiguous>::MIN_VALUE <= __value@mixed && __value@mixed <= <Self as ::trelmo::Contiguous>::MAX_VALUE {
//             ::core::option::Option::Some(unsafe { ::core::mem::transmute(__value@mixed ) })
//         } else { ::core::option::Option::None }
//     }
//     #[inline]
//     fn into_integer(self) -> <Self as ::trelmo::Contiguous>::Int { self as ::core::primitive::i8 }
// }
