// derive: Pod
#[trelmo(crate = "reexported::trelmo")]
#[repr(C, align(4))]
struct Pixel(u8, [u8; 2]);
// expands to:
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<Pixel@4:8 >() == (::core::mem::size_of::<u8@4:14 >() + ::core::mem::size_of::<[@4:18 u8@4:19 ;@4:21 2@4:23 ]@4:24 >()), "derive(Pod) was applied to a type with padding",);
// };
// const _: () = (@4:18 reexported@2:18 :@2:18 :@2:18 trelmo@2:18 ::derive::assert_no_padding_gap::<101>)@4:24 (@4:18 ::core::mem::offset_of!(Pixel@4:8 , 1) + ::core::mem::size_of::<[@4:18 u8@4:19 ;@4:21 2@4:23 ]@4:24 >(), ::core::mem::size_of::<Pixel@4:8 >(), "derive(Pod) was applied to a type with ", " of padding after the last field `1`",)@4:24 ;
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: reexported@2:18 :@2:18 :@2:18 trelmo@2:18 ::Pod>() {}
//         assert_impl@site:4:14 :@site:4:14 :@site:4:14 <@site:4:14 u8@4:14 >@site:4:14 (@site:4:14 )@site:4:14 ;@site:4:14
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: reexported@2:18 :@2:18 :@2:18 trelmo@2:18 ::Pod>() {}
//         assert_impl@site:4:18 :@site:4:18 :@site:4:18 <@site:4:18 [@4:18 u8@4:19 ;@4:21 2@4:23 ]@4:24 >@site:4:18 (@site:4:18 )@site:4:24 ;@site:4:18
//     }
// };
// #[automatically_derived]
// unsafe impl reexported@2:18 :@2:18 :@2:18 trelmo@2:18 ::Pod for Pixel@4:8 {}
