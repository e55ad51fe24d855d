// derive: Zeroable compact-checks
pub struct Table<'a, T: Copy, const N: usize>
where
    T: Default,
{
    rows: [T; N],
    first: Option<&'a T>,
    next: Option<&'a Self>,
}
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
//     #[doc(hidden)]
//     fn check<'@2:18 a@2:19 , T@2:22 :@2:23 Copy@2:25 , const@2:31 N@2:37 :@2:38 usize@2:40 >(_: &Table@2:12 <'@2:18 a@2:19 , T@2:22 , N@2:37 >) where@3:1 T@4:5 :@4:6 Default@4:8 , T@2:22 : ::trelmo::Zeroable {
//         fn assert_impl<T: ::trelmo::Zeroable>() {}
//         assert_impl@site:6:11 :@site:6:11 :@site:6:11 <@site:6:11 [@6:11 T@6:12 ;@6:13 N@6:15 ]@6:16 >@site:6:11 (@site:6:11 )@site:6:16 ;@site:6:11
//         assert_impl@site:7:12 :@site:7:12 :@site:7:12 <@site:7:12 Option@7:12 <@7:18 &@7:19 '@7:20 a@7:21 T@7:23 >@7:24 >@site:7:24 (@site:7:24 )@site:7:24 ;@site:7:24
//         assert_impl@site:8:11 :@site:8:11 :@site:8:11 <@site:8:11 Option@8:11 <@8:17 &@8:18 '@8:19 a@8:20 Table@8:22 <'@2:18 a@2:19 , T@2:22 , N@2:37 >>@8:26 >@site:8:26 (@site:8:26 )@site:8:26 ;@site:8:26
//     }
// };
// #[automatically_derived]
// unsafe impl<'@2:18 a@2:19 , T@2:22 :@2:23 Copy@2:25 , const@2:31 N@2:37 :@2:38 usize@2:40 > ::trelmo::Zeroable for Table@2:12 <'@2:18 a@2:19 , T@2:22 , N@2:37 > where@3:1 T@4:5 :@4:6 Default@4:8 , T@2:22 : ::trelmo::Zeroable {}
