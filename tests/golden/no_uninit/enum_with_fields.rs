// derive: NoUninit
#[repr(C, u8)]
enum Message {
    /// Nothing to say.
    Quiet = 2,
    Value(u8),
    Pair { a: u8, b: [u8; 1] },
}
// expands to:
// const _: () = {
//     #[repr(u8)]
//     #[allow(dead_code)]
//     enum MessageDiscriminant@3:6 {
//         #@4:5 [@4:5 doc@4:5 =@4:5 " Nothing to say."@4:5 ]@4:5
//         Quiet@5:5 =@5:11 2@5:13 ,
//         Value@6:5 ,
//         Pair@7:5 ,
//     }
//     const _: () = {
//         ::core::assert!(::core::mem::size_of::<Message@3:6 >() == (::core::mem::size_of::<MessageDiscriminant@3:6 >()), "derive(NoUninit) was applied to a type with padding",);
//     };
//     const _: () = {
//         ::core::assert!(::core::mem::size_of::<Message@3:6 >() == (::core::mem::size_of::<MessageDiscriminant@3:6 >() + ::core::mem::size_of::<u8@6:11 >()), "derive(NoUninit) was applied to a type with padding",);
//     };
//     const _: fn() = || {
//         #[allow(clippy::missing_const_for_fn)]
//         #[doc(hidden)]
//         fn check() {
//             fn assert_impl<T: ::trelmo::NoUninit>() {}
//             assert_impl@site:6:11 :@site:6:11 :@site:6:11 <@site:6:11 u8@6:11 >@site:6:11 (@site:6:11 )@site:6:11 ;@site:6:11
//         }
//     };
//     const _: () = {
//         ::core::assert!(::core::mem::size_of::<Message@3:6 >() == (::core::mem::size_of::<MessageDiscriminant@3:6 >() + ::core::mem::size_of::<u8@7:15 >() + ::core::mem::size_of::<[@7:22 u8@7:23 ;@7:25 1@7:27 ]@7:28 >()), "derive(NoUninit) was applied to a type with padding",);
//     };
//     const _: fn() = || {
//         #[allow(clippy::missing_const_for_fn)]
//         #[doc(hidden)]
//         fn check() {
//             fn assert_impl<T: ::trelmo::NoUninit>() {}
//             assert_impl@site:7:15 :@site:7:15 :@site:7:15 <@site:7:15 u8@7:15 >@site:7:15 (@site:7:15 )@site:7:15 ;@site:7:15
//         }
//     };
//     const _: fn() = || {
//         #[allow(clippy::missing_const_for_fn)]
//         #[doc(hidden)]
//         fn check() {
//             fn assert_impl<T: ::trelmo::NoUninit>() {}
//             assert_impl@site:7:22 :@site:7:22 :@site:7:22 <@site:7:22 [@7:22 u8@7:23 ;@7:25 1@7:27 ]@7:28 >@site:7:22 (@site:7:22 )@site:7:28 ;@site:7:22
//         }
//     };
// };
// #[automatically_derived]
// unsafe impl ::trelmo::NoUninit for Message@3:6 {}
