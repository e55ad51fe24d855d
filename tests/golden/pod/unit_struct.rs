// derive: Pod
#[repr(C)]
struct Unit;
