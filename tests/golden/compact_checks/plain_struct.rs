// derive: Pod compact-checks
#[repr(C)]
struct Header {
    magic: [u8; 4],
    version: u16,
    flags: u16,
}
// expands to:
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<Header@3:8 >() == (::core::mem::size_of::<[@4:12 u8@4:13 ;@4:15 4@4:17 ]@4:18 >() + ::core::mem::size_of::<u16@5:14 >() + ::core::mem::size_of::<u16@6:12 >()), "derive(Pod) was applied to a type with padding",);
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:4:12 :@site:4:12 :@site:4:12 <@site:4:12 [@4:12 u8@4:13 ;@4:15 4@4:17 ]@4:18 >@site:4:12 (@site:4:12 )@site:4:18 ;@site:4:12
//         assert_impl@site:5:14 :@site:5:14 :@site:5:14 <@site:5:14 u16@5:14 >@site:5:14 (@site:5:14 )@site:5:14 ;@site:5:14
//         assert_impl@site:6:12 :@site:6:12 :@site:6:12 <@site:6:12 u16@6:12 >@site:6:12 (@site:6:12 )@site:6:12 ;@site:6:12
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::Pod for Header@3:8 {}
