// derive: Pod
#[repr(C)]
pub struct Pair {
    a: u32,
    pub b: [u8; 4],
}
// expands to:
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<Pair@3:12 >() == (::core::mem::size_of::<u32@4:8 >() + ::core::mem::size_of::<[@5:12 u8@5:13 ;@5:15 4@5:17 ]@5:18 >()), "derive(Pod) was applied to a type with padding",);
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:4:8 :@site:4:8 :@site:4:8 <@site:4:8 u32@4:8 >@site:4:8 (@site:4:8 )@site:4:8 ;@site:4:8
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:5:12 :@site:5:12 :@site:5:12 <@site:5:12 [@5:12 u8@5:13 ;@5:15 4@5:17 ]@5:18 >@site:5:12 (@site:5:12 )@site:5:18 ;@site:5:12
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::Pod for Pair@3:12 {}
