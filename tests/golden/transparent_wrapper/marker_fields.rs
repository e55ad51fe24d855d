// derive: TransparentWrapper
#[repr(transparent)]
#[transparent(u16)]
struct Wrapper<'a, T> where T: Copy {
    marker: PhantomData<&'a T>,
    inner: u16,
    unit: (),
}
// expands to:
// const _: () = {
//     #[repr(transparent)]
//     #[allow(clippy::multiple_bound_locations)]
//     struct AssertWrappedIsWrapped<'@4:16 a@4:17 , T@4:20 >((::core::primitive::u8, ::core::marker::PhantomData<u16@6:12 >), PhantomData@5:13 <@5:24 &@5:25 '@5:26 a@5:27 T@5:29 >@5:30 , (@7:11 )@7:12 ) where@4:23 T@4:29 :@4:30 Copy@4:32 , T@4:20 : ::trelmo::TransparentWrapper<u16@3:15 >;
//     fn assert_zeroable<Z: ::trelmo::Zeroable>() {}
//     #[allow(clippy::multiple_bound_locations)]
//     fn check<'@4:16 a@4:17 , T@4:20 >(_: &Wrapper@4:8 <'@4:16 a@4:17 , T@4:20 >) where@4:23 T@4:29 :@4:30 Copy@4:32 , T@4:20 : ::trelmo::TransparentWrapper<u16@3:15 > {
//         assert_zeroable@site:5:13 :@site:5:13 :@site:5:13 <@site:5:13 PhantomData@5:13 <@5:24 &@5:25 '@5:26 a@5:27 T@5:29 >@5:30 >@site:5:30 (@site:5:30 )@site:5:30 ;@site:5:30
//         assert_zeroable@site:7:11 :@site:7:11 :@site:7:11 <@site:7:11 (@7:11 )@7:12 >@site:7:11 (@site:7:11 )@site:7:12 ;@site:7:11
//     }
// };
// #[automatically_derived]
// unsafe impl<'@4:16 a@4:17 , T@4:20 > ::trelmo::TransparentWrapper<u16@3:15 > for Wrapper@4:8 <'@4:16 a@4:17 , T@4:20 > where@4:23 T@4:29 :@4:30 Copy@4:32 {}
