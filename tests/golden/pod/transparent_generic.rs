// derive: Pod
#[repr(transparent)]
struct Wrapper<T>(T);
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
//     #[doc(hidden)]
//     fn check<T@3:16 >(_: &Wrapper@3:8 <T@3:16 >) where T@3:16 : ::trelmo::Pod {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:3:19 :@site:3:19 :@site:3:19 <@site:3:19 T@3:19 >@site:3:19 (@site:3:19 )@site:3:19 ;@site:3:19
//     }
// };
// #[automatically_derived]
// unsafe impl<T@3:16 > ::trelmo::Pod for Wrapper@3:8 <T@3:16 > where T@3:16 : ::trelmo::Pod {}
