// derive: NoUninit
#[repr(transparent)]
enum Wrapped {
    Only(u32),
}
// expands to:
// :@2:1 :@2:1 core@2:1 :@2:1 :@2:1 compile_error@2:1 !@2:1 {@2:20 "internal error: entered unreachable code"@2:20 }@2:20
