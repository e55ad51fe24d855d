// derive: NoUninit compact-checks
#[repr(C, u8)]
enum Message {
    Quiet = 2,
    Value(u8),
    Pair { a: u8, b: [u8; 1] },
    Empty {},
}
// expands to:
// const _: () = {
//     #[repr(u8)]
//     #[allow(dead_code)]
//     enum MessageDiscriminant@3:6 {
//         Quiet@4:5 =@4:11 2@4:13 ,
//         Value@5:5 ,
//         Pair@6:5 ,
//         Empty@7:5 ,
//     }
//     const _: () = {
//         ::core::assert!(::core::mem::size_of::<Message@3:6 >() == (::core::mem::size_of::<MessageDiscriminant@3:6 >()), "derive(NoUninit) was applied to a type with padding",);
//     };
//     const _: () = {
//         ::core::assert!(::core::mem::size_of::<Message@3:6 >() == (::core::mem::size_of::<MessageDiscriminant@3:6 >() + ::core::mem::size_of::<u8@5:11 >()), "derive(NoUninit) was applied to a type with padding",);
//     };
//     const _: fn() = || {
//         #[allow(clippy::missing_const_for_fn)]
//         #[doc(hidden)]
//         fn check() {
//             fn assert_impl<T: ::trelmo::NoUninit>() {}
//             assert_impl@site:5:11 :@site:5:11 :@site:5:11 <@site:5:11 u8@5:11 >@site:5:11 (@site:5:11 )@site:5:11 ;@site:5:11
//         }
//     };
//     const _: () = {
//         ::core::assert!(::core::mem::size_of::<Message@3:6 >() == (::core::mem::size_of::<MessageDiscriminant@3:6 >() + ::core::mem::size_of::<u8@6:15 >() + ::core::mem::size_of::<[@6:22 u8@6:23 ;@6:25 1@6:27 ]@6:28 >()), "derive(NoUninit) was applied to a type with padding",);
//     };
//     const _: fn() = || {
//         #[allow(clippy::missing_const_for_fn)]
//         #[doc(hidden)]
//         fn check() {
//             fn assert_impl<T: ::trelmo::NoUninit>() {}
//             assert_impl@site:6:15 :@site:6:15 :@site:6:15 <@site:6:15 u8@6:15 >@site:6:15 (@site:6:15 )@site:6:15 ;@site:6:15
//             assert_impl@site:6:22 :@site:6:22 :@site:6:22 <@site:6:22 [@6:22 u8@6:23 ;@6:25 1@6:27 ]@6:28 >@site:6:22 (@site:6:22 )@site:6:28 ;@site:6:22
//         }
//     };
//     const _: () = {
//         ::core::assert!(::core::mem::size_of::<Message@3:6 >() == (::core::mem::size_of::<MessageDiscriminant@3:6 >()), "derive(NoUninit) was applied to a type with padding",);
//     };
// };
// #[automatically_derived]
// unsafe impl ::trelmo::NoUninit for Message@3:6 {}
