// derive: NoUninit
#[repr(C)]
struct Point {
    x: u32,
    y: u32,
}
// expands to:
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<Point@3:8 >() == (::core::mem::size_of::<u32@4:8 >() + ::core::mem::size_of::<u32@5:8 >()), "derive(NoUninit) was applied to a type with padding",);
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::NoUninit>() {}
//         assert_impl@site:4:8 :@site:4:8 :@site:4:8 <@site:4:8 u32@4:8 >@site:4:8 (@site:4:8 )@site:4:8 ;@site:4:8
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::NoUninit>() {}
//         assert_impl@site:5:8 :@site:5:8 :@site:5:8 <@site:5:8 u32@5:8 >@site:5:8 (@site:5:8 )@site:5:8 ;@site:5:8
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::NoUninit for Point@3:8 {}
