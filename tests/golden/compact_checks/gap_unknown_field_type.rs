// derive: NoUninit compact-checks
#[repr(C, align(8))]
struct Entry {
    tag: u8,
    value: Word,
    rest: [u8; 3],
}
// expands to:
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<Entry@3:8 >() == (::core::mem::size_of::<u8@4:10 >() + ::core::mem::size_of::<Word@5:12 >() + ::core::mem::size_of::<[@6:11 u8@6:12 ;@6:14 3@6:16 ]@6:17 >()), "derive(NoUninit) was applied to a type with padding",);
// };
// const _: () = (@5:5 ::trelmo::derive::assert_no_padding_gap::<118>)@5:5 (@5:5 ::core::mem::offset_of!(Entry@3:8 , tag@4:5 ) + ::core::mem::size_of::<u8@4:10 >(), ::core::mem::offset_of!(Entry@3:8 , value@5:5 ), "derive(NoUninit) was applied to a type with ", " of padding between the fields `tag` and `value`",)@5:5 ;
// const _: () = (@6:5 ::trelmo::derive::assert_no_padding_gap::<109>)@6:5 (@6:5 ::core::mem::offset_of!(Entry@3:8 , rest@6:5 ) + ::core::mem::size_of::<[@6:11 u8@6:12 ;@6:14 3@6:16 ]@6:17 >(), ::core::mem::size_of::<Entry@3:8 >(), "derive(NoUninit) was applied to a type with ", " of padding after the last field `rest`",)@6:5 ;
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::NoUninit>() {}
//         assert_impl@site:4:10 :@site:4:10 :@site:4:10 <@site:4:10 u8@4:10 >@site:4:10 (@site:4:10 )@site:4:10 ;@site:4:10
//         assert_impl@site:5:12 :@site:5:12 :@site:5:12 <@site:5:12 Word@5:12 >@site:5:12 (@site:5:12 )@site:5:12 ;@site:5:12
//         assert_impl@site:6:11 :@site:6:11 :@site:6:11 <@site:6:11 [@6:11 u8@6:12 ;@6:14 3@6:16 ]@6:17 >@site:6:11 (@site:6:11 )@site:6:17 ;@site:6:11
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::NoUninit for Entry@3:8 {}
