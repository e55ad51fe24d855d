// derive: NoUninit
#[repr(u8, align(4))]
enum Level {
    Low,
    High,
}
// expands to:
// const _: () = {
//     #[repr(u8)]
//     #[allow(dead_code)]
//     enum LevelDiscriminant@3:6 {
//         Low@4:5 ,
//         High@5:5 ,
//     }
//     const _: () = {
//         ::core::assert!(::core::mem::size_of::<Level@3:6 >() == (::core::mem::size_of::<LevelDiscriminant@3:6 >()), "derive(NoUninit) was applied to a type with padding",);
//     };
// };
// #[automatically_derived]
// unsafe impl ::trelmo::NoUninit for Level@3:6 {}
