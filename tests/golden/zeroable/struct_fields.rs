// derive: Zeroable
pub struct Header<T> {
    magic: [u8; 4],
    pub len: T,
}
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
//     #[doc(hidden)]
//     fn check<T@2:19 >(_: &Header@2:12 <T@2:19 >) where T@2:19 : ::trelmo::Zeroable {
//         fn assert_impl<T: ::trelmo::Zeroable>() {}
//         assert_impl@site:3:12 :@site:3:12 :@site:3:12 <@site:3:12 [@3:12 u8@3:13 ;@3:15 4@3:17 ]@3:18 >@site:3:12 (@site:3:12 )@site:3:18 ;@site:3:12
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
//     #[doc(hidden)]
//     fn check<T@2:19 >(_: &Header@2:12 <T@2:19 >) where T@2:19 : ::trelmo::Zeroable {
//         fn assert_impl<T: ::trelmo::Zeroable>() {}
//         assert_impl@site:4:14 :@site:4:14 :@site:4:14 <@site:4:14 T@4:14 >@site:4:14 (@site:4:14 )@site:4:14 ;@site:4:14
//     }
// };
// #[automatically_derived]
// unsafe impl<T@2:19 > ::trelmo::Zeroable for Header@2:12 <T@2:19 > where T@2:19 : ::trelmo::Zeroable {}
