// derive: Pod
#[repr(C)]
pub struct FileHeader {
    pub magic: [u8; 4],
    pub version: u16,
    pub entry_count: u32,
}
// expands to:
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<FileHeader@3:12 >() == (::core::mem::size_of::<[@4:16 u8@4:17 ;@4:19 4@4:21 ]@4:22 >() + ::core::mem::size_of::<u16@5:18 >() + ::core::mem::size_of::<u32@6:22 >()), "derive(Pod) was applied to a type with padding",);
// };
// const _: () = (@6:9 ::trelmo::derive::assert_no_padding_gap::<123>)@6:9 (@6:9 ::core::mem::offset_of!(FileHeader@3:12 , version@5:9 ) + ::core::mem::size_of::<u16@5:18 >(), ::core::mem::offset_of!(FileHeader@3:12 , entry_count@6:9 ), "derive(Pod) was applied to a type with ", " of padding between the fields `version` and `entry_count`",)@6:9 ;
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:4:16 :@site:4:16 :@site:4:16 <@site:4:16 [@4:16 u8@4:17 ;@4:19 4@4:21 ]@4:22 >@site:4:16 (@site:4:16 )@site:4:22 ;@site:4:16
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:5:18 :@site:5:18 :@site:5:18 <@site:5:18 u16@5:18 >@site:5:18 (@site:5:18 )@site:5:18 ;@site:5:18
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:6:22 :@site:6:22 :@site:6:22 <@site:6:22 u32@6:22 >@site:6:22 (@site:6:22 )@site:6:22 ;@site:6:22
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::Pod for FileHeader@3:12 {}
