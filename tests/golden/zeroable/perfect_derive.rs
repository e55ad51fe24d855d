// derive: Zeroable
#[zeroable(bound = "T: Copy")]
struct Marker<T>
where
    T: Default,
{
    tag: u8,
    phantom: ::core::marker::PhantomData<T>,
}
// expands to:
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
//     #[doc(hidden)]
//     fn check<T@3:15 >(_: &Marker@3:8 <T@3:15 >) where@4:1 T@5:5 :@5:6 Default@5:8 , T@2:20 :@2:20 Copy@2:20 , u8@7:10 : ::trelmo::Zeroable, :@8:14 :@8:15 core@8:16 :@8:20 :@8:21 marker@8:22 :@8:28 :@8:29 PhantomData@8:30 <@8:41 T@8:42 >@8:43 : ::trelmo::Zeroable {
//         fn assert_impl<T: ::trelmo::Zeroable>() {}
//         assert_impl@site:7:10 :@site:7:10 :@site:7:10 <@site:7:10 u8@7:10 >@site:7:10 (@site:7:10 )@site:7:10 ;@site:7:10
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
//     #[doc(hidden)]
//     fn check<T@3:15 >(_: &Marker@3:8 <T@3:15 >) where@4:1 T@5:5 :@5:6 Default@5:8 , T@2:20 :@2:20 Copy@2:20 , u8@7:10 : ::trelmo::Zeroable, :@8:14 :@8:15 core@8:16 :@8:20 :@8:21 marker@8:22 :@8:28 :@8:29 PhantomData@8:30 <@8:41 T@8:42 >@8:43 : ::trelmo::Zeroable {
//         fn assert_impl<T: ::trelmo::Zeroable>() {}
//         assert_impl@site:8:14 :@site:8:14 :@site:8:14 <@site:8:14 :@8:14 :@8:15 core@8:16 :@8:20 :@8:21 marker@8:22 :@8:28 :@8:29 PhantomData@8:30 <@8:41 T@8:42 >@8:43 >@site:8:43 (@site:8:43 )@site:8:43 ;@site:8:43
//     }
// };
// #[automatically_derived]
// unsafe impl<T@3:15 > ::trelmo::Zeroable for Marker@3:8 <T@3:15 > where@4:1 T@5:5 :@5:6 Default@5:8 , T@2:20 :@2:20 Copy@2:20 , u8@7:10 : ::trelmo::Zeroable, :@8:14 :@8:15 core@8:16 :@8:20 :@8:21 marker@8:22 :@8:28 :@8:29 PhantomData@8:30 <@8:41 T@8:42 >@8:43 : ::trelmo::Zeroable {}
