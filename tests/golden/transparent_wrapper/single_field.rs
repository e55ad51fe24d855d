// derive: TransparentWrapper
#[repr(transparent)]
pub struct Meters(f64);
// expands to:
// const _: () = {
//     #[repr(transparent)]
//     #[allow(clippy::multiple_bound_locations)]
//     struct AssertWrappedIsWrapped((::core::primitive::u8, ::core::marker::PhantomData<f64@3:19 >),);
//     fn assert_zeroable<Z: ::trelmo::Zeroable>() {}
//     #[allow(clippy::multiple_bound_locations)]
//     fn check() {}
// };
// #[automatically_derived]
// unsafe impl ::trelmo::TransparentWrapper<f64@3:19 > for Meters@3:12 {}
