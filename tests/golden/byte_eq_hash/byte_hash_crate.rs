// derive: ByteHash
#[trelmo(crate = "other::path")]
#[repr(C)]
struct Sample {
    a: u32,
    b: f32,
}
// expands to:
// #[automatically_derived]
// impl ::core::hash::Hash for Sample@4:8 {
//     #[inline]
//     fn hash<__H: ::core::hash::Hasher>(&self, __state@mixed : &mut __H) {
//         ::core::hash::Hash::hash_slice(other@2:18 :@2:18 :@2:18 path@2:18 ::bytes_of(self), __state@mixed )
//     }
//     #[inline]
//     fn hash_slice<__H: ::core::hash::Hasher>(__data@mixed : &[Self], __state@mixed : &mut __H) {
//         ::core::hash::Hash::hash_slice(other@2:18 :@2:18 :@2:18 path@2:18 ::cast_slice::<_, ::core::primitive::u8>(__data@mixed ), __state@mixed )
//     }
// }
