// derive: Zeroable
struct View<'a, T: Copy> {
    next: *const Self,
    first: Option<&'a T>,
}
