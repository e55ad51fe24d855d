// derive: Contiguous
#[repr(u16, align(2))]
enum Level {
    Low,
    High,
}
// expands to:
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<Level@3:6 >() == ::core::mem::size_of::< ::core::primitive::u16>(), "derive(Contiguous) was applied to a type with padding",);
// };
// #[automatically_derived]
// unsafe impl ::trelmo::Contiguous for Level@3:6 {
//     type Int = ::core::primitive::u16;
//     #[allow(clippy::missing_docs_in_private_items)]
//     const MIN_VALUE: ::core::primitive::u16 = 0@2:1 ;
//     #[allow(clippy::missing_docs_in_private_items)]
//     const MAX_VALUE: ::core::primitive::u16 = 1@2:1 ;
//     #[inline]
//     fn from_integer(__value@mixed : <Self as ::trelmo::Contiguous>::Int) -> ::core::option::Option<Self> {
//         #[allow(clippy::manual_range_contains)]
//         if<Self as ::trelmo::Contiguous>::MIN_VALUE <= __value@mixed && __value@mixed <= <Self as ::trelmo::Contiguous>::MAX_VALUE {
//             ::core::option::Option::Some(unsafe { ::core::mem::transmute(__value@mixed ) })
//         } else { ::core::option::Option::None }
//     }
//     #[inline]
//     fn into_integer(self) -> <Self as ::trelmo::Contiguous>::Int { self as ::core::primitive::u16 }
// }
