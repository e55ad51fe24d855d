// derive: Zeroable
#[zeroable(bound = "T: Copy")]
struct Marker<T>
where
    T: Default,
{
    tag: u8,
    phantom: ::core::marker::PhantomData<T>,
}
