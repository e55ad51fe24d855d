// derive: Pod
#[repr(transparent)]
struct Wrapper<T>(T);
