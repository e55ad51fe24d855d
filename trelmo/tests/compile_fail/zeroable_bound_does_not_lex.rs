// Bound strings that are no sequence of Rust tokens: each one error of ours
// at the string, and no lexer error of the compiler's at the derive.
// no other errors
use trelmo::Zeroable;

#[derive(Zeroable)]
#[zeroable(bound = "T: \"x")] //~ ERROR 20: invalid where predicate: the string is not a sequence of Rust tokens
pub struct UnterminatedString<T> {
    a: T,
}

#[derive(Zeroable)]
#[zeroable(bound = "T: Copy \u{0}")] //~ ERROR 20: invalid where predicate: the string is not a sequence of Rust tokens
pub struct UnknownCharacter<T> {
    a: T,
}

#[derive(Zeroable)]
#[zeroable(bound = "T: Copy + (")] //~ ERROR 20: invalid where predicate: the string is not a sequence of Rust tokens
pub struct Unclosed<T> {
    a: T,
}
