use trelmo::Zeroable;

#[derive(Zeroable)]
#[zeroable(bounds = "T: Copy")] //~ ERROR 12: zeroable attribute must be `zeroable(bound = "Type: Trait")`
pub struct S<T> {
    a: T,
}
