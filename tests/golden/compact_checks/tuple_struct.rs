// derive: AnyBitPattern compact-checks
pub struct Rgb(pub u8, pub u8, u8);
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::AnyBitPattern>() {}
//         assert_impl@site:2:20 :@site:2:20 :@site:2:20 <@site:2:20 u8@2:20 >@site:2:20 (@site:2:20 )@site:2:20 ;@site:2:20
//         assert_impl@site:2:28 :@site:2:28 :@site:2:28 <@site:2:28 u8@2:28 >@site:2:28 (@site:2:28 )@site:2:28 ;@site:2:28
//         assert_impl@site:2:32 :@site:2:32 :@site:2:32 <@site:2:32 u8@2:32 >@site:2:32 (@site:2:32 )@site:2:32 ;@site:2:32
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::AnyBitPattern for Rgb@2:12 {}
// #[automatically_derived]
// unsafe impl ::trelmo::Zeroable for Rgb@2:12 {}
