// derive: Contiguous
#[repr(u8)]
enum Shape {
    Dot,
    Line(u8),
}
// expands to:
// :@2:1 :@2:1 core@2:1 :@2:1 :@2:1 compile_error@2:1 !@2:1 {@3:12 "Only fieldless enums are supported"@3:12 }@6:1
