// derive: Pod
#[repr(C, packed(2))]
pub struct Record {
    pub r#type: u8,
    len: u32,
    link: ::core::marker::PhantomData<Self>,
}
// expands to:
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<Record@3:12 >() == (::core::mem::size_of::<u8@4:17 >() + ::core::mem::size_of::<u32@5:10 >() + ::core::mem::size_of::< :@6:11 :@6:12 core@6:13 :@6:17 :@6:18 marker@6:19 :@6:25 :@6:26 PhantomData@6:27 <@6:38 Record@6:39 >@6:43 >()), "derive(Pod) was applied to a type with padding",);
// };
// const _: () = (@5:5 ::trelmo::derive::assert_no_padding_gap::<114>)@5:5 (@5:5 ::core::mem::offset_of!(Record@3:12 , r#type@4:9 ) + ::core::mem::size_of::<u8@4:17 >(), ::core::mem::offset_of!(Record@3:12 , len@5:5 ), "derive(Pod) was applied to a type with ", " of padding between the fields `r#type` and `len`",)@5:5 ;
// const _: () = (@6:5 ::trelmo::derive::assert_no_padding_gap::<104>)@6:5 (@6:5 ::core::mem::offset_of!(Record@3:12 , link@6:5 ) + ::core::mem::size_of::< :@6:11 :@6:12 core@6:13 :@6:17 :@6:18 marker@6:19 :@6:25 :@6:26 PhantomData@6:27 <@6:38 Record@6:39 >@6:43 >(), ::core::mem::size_of::<Record@3:12 >(), "derive(Pod) was applied to a type with ", " of padding after the last field `link`",)@6:5 ;
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:4:17 :@site:4:17 :@site:4:17 <@site:4:17 u8@4:17 >@site:4:17 (@site:4:17 )@site:4:17 ;@site:4:17
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:5:10 :@site:5:10 :@site:5:10 <@site:5:10 u32@5:10 >@site:5:10 (@site:5:10 )@site:5:10 ;@site:5:10
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:6:11 :@site:6:11 :@site:6:11 <@site:6:11 :@6:11 :@6:12 core@6:13 :@6:17 :@6:18 marker@6:19 :@6:25 :@6:26 PhantomData@6:27 <@6:38 Record@6:39 >@6:43 >@site:6:43 (@site:6:43 )@site:6:43 ;@site:6:43
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::Pod for Record@3:12 {}
