// derive: ByteEq
#[repr(C)]
struct Pair<T: Copy, const N: usize> where T: 'static {
    a: [T; N],
    b: f32,
}
// expands to:
// #[automatically_derived]
// impl<T@3:13 :@3:14 Copy@3:16 , const@3:22 N@3:28 :@3:29 usize@3:31 > ::core::cmp::PartialEq for Pair@3:8 <T@3:13 , N@3:28 > where@3:38 T@3:44 :@3:45 '@3:47 static@3:48 {
//     #[inline]
//     #[must_use]
//     fn eq(&self, __other@mixed : &Self) -> ::core::primitive::bool {
//         ::trelmo::bytes_of(self) == ::trelmo::bytes_of(__other@mixed )
//     }
// }
// #[automatically_derived]
// impl<T@3:13 :@3:14 Copy@3:16 , const@3:22 N@3:28 :@3:29 usize@3:31 > ::core::cmp::Eq for Pair@3:8 <T@3:13 , N@3:28 > where@3:38 T@3:44 :@3:45 '@3:47 static@3:48 {}
