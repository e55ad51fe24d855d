// derive: AnyBitPattern
struct Tuple(u8, f32);
