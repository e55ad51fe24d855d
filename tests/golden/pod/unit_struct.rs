// derive: Pod
#[repr(C)]
struct Unit;
// expands to:
// const _: () = {
//     ::core::assert!(::core::mem::size_of::<Unit@3:8 >() == (0), "derive(Pod) was applied to a type with padding",);
// };
// #[automatically_derived]
// unsafe impl ::trelmo::Pod for Unit@3:8 {}
