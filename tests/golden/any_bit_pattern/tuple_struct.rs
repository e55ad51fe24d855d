// derive: AnyBitPattern
struct Tuple(u8, f32);
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::AnyBitPattern>() {}
//         assert_impl@site:2:14 :@site:2:14 :@site:2:14 <@site:2:14 u8@2:14 >@site:2:14 (@site:2:14 )@site:2:14 ;@site:2:14
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::AnyBitPattern>() {}
//         assert_impl@site:2:18 :@site:2:18 :@site:2:18 <@site:2:18 f32@2:18 >@site:2:18 (@site:2:18 )@site:2:18 ;@site:2:18
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::AnyBitPattern for Tuple@2:8 {}
// #[automatically_derived]
// unsafe impl ::trelmo::Zeroable for Tuple@2:8 {}
