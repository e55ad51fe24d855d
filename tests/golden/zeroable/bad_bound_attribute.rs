// derive: Zeroable
#[zeroable(bounds = "T: Copy")]
struct S<T>(T);
