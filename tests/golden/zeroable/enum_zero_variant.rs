// derive: Zeroable
#[repr(i8)]
enum Level {
    Low(u16) = -1,
    Off { reason: u8, code: u32 },
    High(char),
}
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Zeroable>() {}
//         assert_impl@site:5:19 :@site:5:19 :@site:5:19 <@site:5:19 u8@5:19 >@site:5:19 (@site:5:19 )@site:5:19 ;@site:5:19
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Zeroable>() {}
//         assert_impl@site:5:29 :@site:5:29 :@site:5:29 <@site:5:29 u32@5:29 >@site:5:29 (@site:5:29 )@site:5:29 ;@site:5:29
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::Zeroable for Level@3:6 {}
