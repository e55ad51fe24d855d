// derive: TransparentWrapper
#[repr(transparent)]
#[transparent(u16)]
struct Wrapper<'a, T> where T: Copy {
    marker: PhantomData<&'a T>,
    inner: u16,
    unit: (),
}
