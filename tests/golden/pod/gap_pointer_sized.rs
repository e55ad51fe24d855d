// derive: Pod
// A pointer-sized field has the layout of the integer as wide as pointers:
// each gap is asserted under the pointer widths where it can be.
#[repr(C)]
struct Slot {
    tag: u32,
    index: usize,
    count: u64,
}
// expands to:
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<Slot@5:8 >() == (::core::mem::size_of::<u32@6:10 >() + ::core::mem::size_of::<usize@7:12 >() + ::core::mem::size_of::<u64@8:12 >()), "derive(Pod) was applied to a type with padding",);
// };
// #[cfg(not(any(target_pointer_width = "16", target_pointer_width = "32",)))]
// const _: () = (@7:5 ::trelmo::derive::assert_no_padding_gap::<113>)@7:5 (@7:5 ::core::mem::offset_of!(Slot@5:8 , tag@6:5 ) + ::core::mem::size_of::<u32@6:10 >(), ::core::mem::offset_of!(Slot@5:8 , index@7:5 ), "derive(Pod) was applied to a type with ", " of padding between the fields `tag` and `index`",)@7:5 ;
// #[cfg(not(any(target_pointer_width = "32", target_pointer_width = "64",)))]
// const _: () = (@8:5 ::trelmo::derive::assert_no_padding_gap::<115>)@8:5 (@8:5 ::core::mem::offset_of!(Slot@5:8 , index@7:5 ) + ::core::mem::size_of::<usize@7:12 >(), ::core::mem::offset_of!(Slot@5:8 , count@8:5 ), "derive(Pod) was applied to a type with ", " of padding between the fields `index` and `count`",)@8:5 ;
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:6:10 :@site:6:10 :@site:6:10 <@site:6:10 u32@6:10 >@site:6:10 (@site:6:10 )@site:6:10 ;@site:6:10
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:7:12 :@site:7:12 :@site:7:12 <@site:7:12 usize@7:12 >@site:7:12 (@site:7:12 )@site:7:12 ;@site:7:12
//     }
// };
// const _: fn() = || {
//     #[allow(clippy::missing_const_for_fn)]
//     #[doc(hidden)]
//     fn check() {
//         fn assert_impl<T: ::trelmo::Pod>() {}
//         assert_impl@site:8:12 :@site:8:12 :@site:8:12 <@site:8:12 u64@8:12 >@site:8:12 (@site:8:12 )@site:8:12 ;@site:8:12
//     }
// };
// #[automatically_derived]
// unsafe impl ::trelmo::Pod for Slot@5:8 {}
