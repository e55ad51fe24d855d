// derive: AnyBitPattern
#[repr(C)]
pub struct Pair<'a, T: Copy, const N: usize>
where
    T: Clone,
{
    first: [T; N],
    second: &'a u8,
}
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
//     #[doc(hidden)]
//     fn check<'@3:17 a@3:18 , T@3:21 :@3:22 Copy@3:24 , const@3:30 N@3:36 :@3:37 usize@3:39 >(_: &Pair@3:12 <'@3:17 a@3:18 , T@3:21 , N@3:36 >) where@4:1 T@5:5 :@5:6 Clone@5:8 , T@3:21 : ::trelmo::AnyBitPattern {
//         fn assert_impl<T: ::trelmo::AnyBitPattern>() {}
//         assert_impl@site:7:12 :@site:7:12 :@site:7:12 <@site:7:12 [@7:12 T@7:13 ;@7:14 N@7:16 ]@7:17 >@site:7:12 (@site:7:12 )@site:7:17 ;@site:7:12
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
//     #[doc(hidden)]
//     fn check<'@3:17 a@3:18 , T@3:21 :@3:22 Copy@3:24 , const@3:30 N@3:36 :@3:37 usize@3:39 >(_: &Pair@3:12 <'@3:17 a@3:18 , T@3:21 , N@3:36 >) where@4:1 T@5:5 :@5:6 Clone@5:8 , T@3:21 : ::trelmo::AnyBitPattern {
//         fn assert_impl<T: ::trelmo::AnyBitPattern>() {}
//         assert_impl@site:8:13 :@site:8:13 :@site:8:13 <@site:8:13 &@8:13 '@8:14 a@8:15 u8@8:17 >@site:8:17 (@site:8:17 )@site:8:17 ;@site:8:17
//     }
// };
// #[automatically_derived]
// unsafe impl<'@3:17 a@3:18 , T@3:21 :@3:22 Copy@3:24 , const@3:30 N@3:36 :@3:37 usize@3:39 > ::trelmo::AnyBitPattern for Pair@3:12 <'@3:17 a@3:18 , T@3:21 , N@3:36 > where@4:1 T@5:5 :@5:6 Clone@5:8 , T@3:21 : ::trelmo::AnyBitPattern {}
// #[automatically_derived]
// unsafe impl<'@3:17 a@3:18 , T@3:21 :@3:22 Copy@3:24 , const@3:30 N@3:36 :@3:37 usize@3:39 > ::trelmo::Zeroable for Pair@3:12 <'@3:17 a@3:18 , T@3:21 , N@3:36 > where@4:1 T@5:5 :@5:6 Clone@5:8 , T@3:21 : ::trelmo::AnyBitPattern {}
