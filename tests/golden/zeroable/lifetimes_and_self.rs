// derive: Zeroable
struct View<'a, T: Copy> {
    next: *const Self,
    first: Option<&'a T>,
}
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
//     #[doc(hidden)]
//     fn check<'@2:13 a@2:14 , T@2:17 :@2:18 Copy@2:20 >(_: &View@2:8 <'@2:13 a@2:14 , T@2:17 >) where T@2:17 : ::trelmo::Zeroable {
//         fn assert_impl<T: ::trelmo::Zeroable>() {}
//         assert_impl@site:3:11 :@site:3:11 :@site:3:11 <@site:3:11 *@3:11 const@3:12 View@3:18 <'@2:13 a@2:14 , T@2:17 >>@site:3:11 (@site:3:11 )@site:3:11 ;@site:3:11
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
//     #[doc(hidden)]
//     fn check<'@2:13 a@2:14 , T@2:17 :@2:18 Copy@2:20 >(_: &View@2:8 <'@2:13 a@2:14 , T@2:17 >) where T@2:17 : ::trelmo::Zeroable {
//         fn assert_impl<T: ::trelmo::Zeroable>() {}
//         assert_impl@site:4:12 :@site:4:12 :@site:4:12 <@site:4:12 Option@4:12 <@4:18 &@4:19 '@4:20 a@4:21 T@4:23 >@4:24 >@site:4:24 (@site:4:24 )@site:4:24 ;@site:4:24
//     }
// };
// #[automatically_derived]
// unsafe impl<'@2:13 a@2:14 , T@2:17 :@2:18 Copy@2:20 > ::trelmo::Zeroable for View@2:8 <'@2:13 a@2:14 , T@2:17 > where T@2:17 : ::trelmo::Zeroable {}
