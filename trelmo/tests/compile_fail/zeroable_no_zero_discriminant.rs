use trelmo::Zeroable;

#[derive(Zeroable)] //~ ERROR 10: No variant's discriminant is 0
#[repr(u8)]
pub enum Level {
    Low = 1,
    High = 2,
}
