// derive: Zeroable
#[zeroable(bounds = "T: Copy")]
struct S<T>(T);
// expands to:
// :@2:12 :@2:12 core@2:12 :@2:12 :@2:12 compile_error@2:12 !@2:12 {@2:12 "zeroable attribute must be `zeroable(bound = \"Type: Trait\")`"@2:12 }@2:12
