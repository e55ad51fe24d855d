// derive: NoUninit
#[repr(transparent)]
enum Wrapped {
    Only(u32),
}
