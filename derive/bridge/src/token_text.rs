//! Whether text from the core can become an identifier or a literal. The
//! compiler panics on identifier text it does not accept, and on malformed
//! literal text it reports lexer errors at a made-up location or stops the
//! whole compilation, so the bridge asks here before it asks the compiler.

/// What [`check_ident`] found.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) enum IdentCheck<'a> {
    /// A valid identifier; `raw` when the text had the `r#` prefix.
    Valid {
        name: &'a str,
        raw: bool,
    },
    /// Not plain ASCII: only the compiler's Unicode tables can tell.
    AskCompiler {
        name: &'a str,
        raw: bool,
    },
    Invalid,
}

/// Checks identifier text as the compiler prints identifiers: `name`,
/// `r#name` or `$crate`.
pub(crate) fn check_ident(text: &str) -> IdentCheck<'_> {
    // Nearly every identifier the core makes is plain ASCII; this loop
    // decides those without the general checks below, which cost a call per
    // character in the unoptimised build cargo makes of a proc macro.
    let bytes = text.as_bytes();
    let mut plain = !matches!(bytes, [] | [b'0'..=b'9', ..]);
    let mut i = 0;
    while plain && i < bytes.len() {
        plain = matches!(bytes[i], b'_' | b'a'..=b'z' | b'A'..=b'Z' | b'0'..=b'9');
        i += 1;
    }
    if plain {
        return IdentCheck::Valid {
            name: text,
            raw: false,
        };
    }
    let (name, raw) = match text.strip_prefix("r#") {
        Some(name) => (name, true),
        None => (text, false),
    };
    if name == "$crate" {
        return if raw {
            IdentCheck::Invalid
        } else {
            IdentCheck::Valid { name, raw }
        };
    }
    // Path keywords, and `_`, cannot be raw.
    if raw && matches!(name, "_" | "super" | "self" | "Self" | "crate") {
        return IdentCheck::Invalid;
    }
    let Some(first) = name.chars().next() else {
        return IdentCheck::Invalid;
    };
    let ascii_ident_char = |c: char| c == '_' || c.is_ascii_alphanumeric();
    if first.is_ascii_digit() || name.chars().any(|c| c.is_ascii() && !ascii_ident_char(c)) {
        return IdentCheck::Invalid;
    }
    if name.is_ascii() {
        IdentCheck::Valid { name, raw }
    } else {
        IdentCheck::AskCompiler { name, raw }
    }
}

/// Whether `text` is exactly one literal token that the compiler lexes
/// without an error: a number (optionally negative), a character, byte,
/// string, byte string or C string literal, raw or not, with an optional
/// suffix. A few texts the compiler would take are refused (non-ASCII
/// suffixes, `\r` in a string continuation); the core makes none of them.
pub(crate) fn is_literal(text: &str) -> bool {
    let mut scan = Scan { rest: text };
    if let (Some('-'), Some('0'..='9')) = (scan.peek(), scan.peek2()) {
        scan.bump();
    }
    literal_body(&mut scan) && is_suffix(scan.rest)
}

/// Scans one literal without its suffix; whether there was one.
fn literal_body(scan: &mut Scan) -> bool {
    match (scan.peek(), scan.peek2()) {
        (Some('0'..='9'), _) => number(scan),
        (Some('\''), _) => {
            scan.bump();
            quoted_char(scan, Mode::Char)
        }
        (Some('"'), _) => {
            scan.bump();
            quoted_str(scan, Mode::Str)
        }
        (Some('b'), Some('\'')) => {
            scan.skip(2);
            quoted_char(scan, Mode::Byte)
        }
        (Some('b'), Some('"')) => {
            scan.skip(2);
            quoted_str(scan, Mode::ByteStr)
        }
        (Some('b'), Some('r')) => {
            scan.skip(2);
            raw_str(scan, Mode::ByteStr)
        }
        (Some('c'), Some('"')) => {
            scan.skip(2);
            quoted_str(scan, Mode::CStr)
        }
        (Some('c'), Some('r')) => {
            scan.skip(2);
            raw_str(scan, Mode::CStr)
        }
        (Some('r'), _) => {
            scan.bump();
            raw_str(scan, Mode::Str)
        }
        _ => false,
    }
}

/// Whether the compiler lexes `text` into tokens without a diagnostic of
/// its own. `TokenStream::from_str` turns unbalanced delimiters into an
/// `Err`, but an unterminated literal or an unknown character into a
/// compiler error at the call site, or a stop of the whole compilation, so
/// the bridge asks here first. Only the compiler's Unicode tables know
/// non-ASCII identifiers: `is_unicode_ident` asks it. Block comments are
/// refused, as are a few other texts the compiler would take; a bound or a
/// path has no use for them.
pub(crate) fn lexes_cleanly(text: &str, is_unicode_ident: &mut dyn FnMut(&str) -> bool) -> bool {
    let mut scan = Scan { rest: text };
    while let Some(c) = scan.peek() {
        match c {
            ' ' | '\t' | '\n' | '\r' | '(' | ')' | '[' | ']' | '{' | '}' => {
                scan.bump();
            }
            '/' if scan.peek2() == Some('/') => {
                // A line comment, to the end of the line.
                let end = scan.rest.find('\n').unwrap_or(scan.rest.len());
                scan.rest = &scan.rest[end..];
            }
            '/' if scan.peek2() == Some('*') => return false,
            '=' | '<' | '>' | '!' | '~' | '+' | '-' | '*' | '/' | '%' | '^' | '&' | '|' | '@'
            | '.' | ',' | ';' | ':' | '#' | '$' | '?' => {
                scan.bump();
            }
            _ => {
                let mut literal = Scan { rest: scan.rest };
                if literal_body(&mut literal) {
                    let suffix = literal
                        .rest
                        .find(|c: char| c != '_' && !c.is_ascii_alphanumeric())
                        .unwrap_or(literal.rest.len());
                    if !is_suffix(&literal.rest[..suffix]) {
                        return false;
                    }
                    scan.rest = &literal.rest[suffix..];
                    continue;
                }
                let lifetime = scan.eat('\'');
                if !lifetime && scan.rest.starts_with("r#") {
                    scan.skip(2);
                }
                let end = scan
                    .rest
                    .find(|c: char| c != '_' && !c.is_alphanumeric())
                    .unwrap_or(scan.rest.len());
                let name = &scan.rest[..end];
                let valid = match name.chars().next() {
                    None | Some('0'..='9') => false,
                    Some(_) => name.is_ascii() || is_unicode_ident(name),
                };
                scan.rest = &scan.rest[end..];
                // `'a'` is a character, `'ab'` nothing at all.
                if !valid || (lifetime && scan.peek() == Some('\'')) {
                    return false;
                }
            }
        }
    }
    true
}

/// The value of a string literal, quoted or raw, whatever its suffix: what
/// the compiler reads from its text. `None` for text that is no string
/// literal, or whose escapes are invalid.
pub(crate) fn string_value(text: &str) -> Option<String> {
    let mut scan = Scan { rest: text };
    let mut value = String::new();
    match scan.bump()? {
        '"' => loop {
            match scan.bump()? {
                '\r' => return None,
                '"' => break,
                '\\' if scan.peek() == Some('\n') => {
                    while matches!(scan.peek(), Some(' ' | '\t' | '\n')) {
                        scan.bump();
                    }
                }
                '\\' => value.push(char::from_u32(escape(&mut scan, Mode::Str)?)?),
                c => value.push(c),
            }
        },
        'r' => {
            let start = scan.rest;
            if !raw_str(&mut scan, Mode::Str) {
                return None;
            }
            // `start` is hashes, quote, content, quote, hashes.
            let hashes = start.len() - start.trim_start_matches('#').len();
            let whole = start.len() - scan.rest.len();
            value.push_str(&start[hashes + 1..whole - hashes - 1]);
        }
        _ => return None,
    }
    if is_suffix(scan.rest) {
        Some(value)
    } else {
        None
    }
}

/// What a quoted literal may hold.
#[derive(Clone, Copy, PartialEq, Eq)]
enum Mode {
    Char,
    Byte,
    Str,
    ByteStr,
    CStr,
}

impl Mode {
    fn allows(self, c: char) -> bool {
        match self {
            Mode::Byte | Mode::ByteStr => c.is_ascii(),
            Mode::CStr => c != '\0',
            Mode::Char | Mode::Str => true,
        }
    }
}

struct Scan<'a> {
    rest: &'a str,
}

impl Scan<'_> {
    fn peek(&self) -> Option<char> {
        self.rest.chars().next()
    }

    fn peek2(&self) -> Option<char> {
        self.rest.chars().nth(1)
    }

    fn bump(&mut self) -> Option<char> {
        let c = self.peek()?;
        self.rest = &self.rest[c.len_utf8()..];
        Some(c)
    }

    fn skip(&mut self, n: usize) {
        for _ in 0..n {
            self.bump();
        }
    }

    fn eat(&mut self, c: char) -> bool {
        if self.peek() == Some(c) {
            self.bump();
            return true;
        }
        false
    }
}

fn is_suffix(text: &str) -> bool {
    let mut chars = text.chars();
    match chars.next() {
        None => true,
        Some(c) if c == '_' || c.is_ascii_alphabetic() => {
            chars.all(|c| c == '_' || c.is_ascii_alphanumeric())
        }
        Some(_) => false,
    }
}

/// Digits and underscores; whether there was a digit.
fn decimal_digits(scan: &mut Scan) -> bool {
    let mut any = false;
    while let Some(c) = scan.peek() {
        match c {
            '_' => {}
            '0'..='9' => any = true,
            _ => break,
        }
        scan.bump();
    }
    any
}

fn number(scan: &mut Scan) -> bool {
    let radix = match (scan.peek(), scan.peek2()) {
        (Some('0'), Some('b')) => 2,
        (Some('0'), Some('o')) => 8,
        (Some('0'), Some('x')) => 16,
        _ => 10,
    };
    if radix != 10 {
        scan.skip(2);
        let mut any = false;
        while let Some(c) = scan.peek() {
            let lexed_as_digit = if radix == 16 {
                c.is_ascii_hexdigit()
            } else {
                c.is_ascii_digit()
            };
            if c != '_' && !lexed_as_digit {
                break;
            }
            if c != '_' {
                // `0b2` lexes as one literal with a bad digit.
                if c.to_digit(radix).is_none() {
                    return false;
                }
                any = true;
            }
            scan.bump();
        }
        // There are no binary, octal or hexadecimal floats.
        return any && !matches!(scan.peek(), Some('.' | 'e' | 'E'));
    }
    decimal_digits(scan);
    // `1.` is a float but `1..2` and `1.max(2)` are not.
    let after_dot = scan.peek2();
    if scan.peek() == Some('.')
        && after_dot != Some('.')
        && !after_dot.is_some_and(|c| c == '_' || c.is_alphabetic())
    {
        scan.bump();
        if !scan.peek().is_some_and(|c| c.is_ascii_digit()) {
            return true;
        }
        decimal_digits(scan);
    }
    if matches!(scan.peek(), Some('e' | 'E')) {
        scan.bump();
        if matches!(scan.peek(), Some('+' | '-')) {
            scan.bump();
        }
        return decimal_digits(scan);
    }
    true
}

/// An escape after its backslash; its value, if it is one the mode allows.
fn escape(scan: &mut Scan, mode: Mode) -> Option<u32> {
    let value = match scan.bump()? {
        'n' => 0x0a,
        'r' => 0x0d,
        't' => 0x09,
        '\\' => 0x5c,
        '0' => 0,
        '\'' => 0x27,
        '"' => 0x22,
        'x' => {
            let high = scan.bump()?.to_digit(16)?;
            let low = scan.bump()?.to_digit(16)?;
            let value = high * 16 + low;
            if value > 0x7f && matches!(mode, Mode::Char | Mode::Str) {
                return None;
            }
            value
        }
        'u' if matches!(mode, Mode::Char | Mode::Str | Mode::CStr) => {
            if !scan.eat('{') {
                return None;
            }
            let mut value = 0u32;
            let mut digits = 0;
            loop {
                match scan.bump()? {
                    '}' => break,
                    '_' if digits > 0 => {}
                    c => {
                        digits += 1;
                        if digits > 6 {
                            return None;
                        }
                        value = value * 16 + c.to_digit(16)?;
                    }
                }
            }
            // Surrogates and values past U+10FFFF are no characters.
            char::from_u32(value)?;
            if digits == 0 {
                return None;
            }
            value
        }
        _ => return None,
    };
    Some(value)
}

/// The rest of `'x'` or `b'x'` after the opening quote.
fn quoted_char(scan: &mut Scan, mode: Mode) -> bool {
    let content_ok = match scan.bump() {
        Some('\\') => escape(scan, mode).is_some(),
        // These must be escaped in a character literal.
        Some('\'' | '\n' | '\r' | '\t') | None => false,
        Some(c) => mode.allows(c),
    };
    content_ok && scan.eat('\'')
}

/// The rest of a quoted string after its opening quote.
fn quoted_str(scan: &mut Scan, mode: Mode) -> bool {
    loop {
        match scan.bump() {
            None | Some('\r') => return false,
            Some('"') => return true,
            Some('\\') if scan.peek() == Some('\n') => {
                // A line continuation skips the whitespace that follows.
                while matches!(scan.peek(), Some(' ' | '\t' | '\n')) {
                    scan.bump();
                }
            }
            Some('\\') => match escape(scan, mode) {
                None => return false,
                Some(0) if mode == Mode::CStr => return false,
                Some(_) => {}
            },
            Some(c) if !mode.allows(c) => return false,
            Some(_) => {}
        }
    }
}

/// The rest of a raw string after its `r`: hashes, quote, content, quote,
/// the same number of hashes.
fn raw_str(scan: &mut Scan, mode: Mode) -> bool {
    let mut hashes = 0;
    while scan.eat('#') {
        hashes += 1;
    }
    if hashes > 255 || !scan.eat('"') {
        return false;
    }
    loop {
        match scan.bump() {
            None | Some('\r') => return false,
            Some('"') => {
                let closing = scan.rest.as_bytes().get(..hashes);
                if closing.is_some_and(|closing| closing.iter().all(|&b| b == b'#')) {
                    scan.rest = &scan.rest[hashes..];
                    return true;
                }
            }
            Some(c) if !mode.allows(c) => return false,
            Some(_) => {}
        }
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn identifiers() {
        let valid = [
            ("foo", "foo", false),
            ("_", "_", false),
            ("_x1", "_x1", false),
            ("self", "self", false),
            ("$crate", "$crate", false),
            ("r#match", "match", true),
            ("r#r", "r", true),
        ];
        for (text, name, raw) in valid {
            assert_eq!(check_ident(text), IdentCheck::Valid { name, raw }, "{text}");
        }
        let invalid = [
            "", "r#", "1a", "a b", "a-b", "a\0", "r#crate", "r#self", "r#Self", "r#super", "r#_",
            "r#$crate", "r#r#a", "$x", "'a", "é-",
        ];
        for text in invalid {
            assert_eq!(check_ident(text), IdentCheck::Invalid, "{text:?}");
        }
        assert_eq!(
            check_ident("r#größe"),
            IdentCheck::AskCompiler {
                name: "größe",
                raw: true
            }
        );
        assert_eq!(
            check_ident("日本"),
            IdentCheck::AskCompiler {
                name: "日本",
                raw: false
            }
        );
    }

    #[test]
    fn string_values() {
        let values = [
            ("\"\"", ""),
            ("\"T: Copy\"", "T: Copy"),
            ("\"a\\\"b\\\\\"", "a\"b\\"),
            ("\"\\n\\t\\r\\0\\'\"", "\n\t\r\0'"),
            ("\"\\x41\\u{1F_600}\"", "A\u{1F600}"),
            ("\"a\\\n   b\"", "ab"),
            ("\"日本\"suffix", "日本"),
            ("r\"a\\b\"", "a\\b"),
            ("r#\"a\"b\"#", "a\"b"),
            ("r##\"#\"##x", "#"),
        ];
        for (text, value) in values {
            assert_eq!(string_value(text).as_deref(), Some(value), "{text:?}");
        }
        let invalid = [
            "",
            "\"",
            "\"a",
            "\"\\q\"",
            "\"\\x80\"",
            "\"\\u{D800}\"",
            "\"\\u{}\"",
            "\"a\r\"",
            "\"a\"+",
            "r\"a",
            "r#\"a\"",
            "'a'",
            "b\"a\"",
            "1",
        ];
        for text in invalid {
            assert_eq!(string_value(text), None, "{text:?}");
        }
    }

    #[test]
    fn texts_the_compiler_lexes_without_a_diagnostic() {
        // The compiler's answer for non-ASCII identifiers, for the test.
        let mut letters = |name: &str| name.chars().all(char::is_alphabetic);
        let clean = [
            "",
            "T: Copy, U: 'a + ?Sized",
            "for<'a> &'a T: Trait<'a, 3, -1, { N + 1 }>",
            "::core::marker::PhantomData<[u8; 0x10]>",
            "T: Tr<Out = (\"s\", 'c', b'x', 1.5f32, r#\"x\"#)>",
            "r#type: Copy // a comment ( unbalanced",
            "Größe: Copy",
            "T: (",
            "break",
        ];
        for text in clean {
            assert!(lexes_cleanly(text, &mut letters), "{text:?}");
        }
        let refused = [
            "T: \"x",
            "T: '",
            "T: 'ab'",
            "a \\ b",
            "a \u{0}",
            "T: €",
            "T: Copy /* a comment */",
            "0b2",
            "\"\\q\"",
            "x²",
        ];
        for text in refused {
            assert!(!lexes_cleanly(text, &mut letters), "{text:?}");
        }
    }

    #[test]
    fn well_formed_literals() {
        let texts = [
            "0",
            "1",
            "-5",
            "1_000u64",
            "1x",
            "0b1010_i8",
            "0o777",
            "0xDead_beefu32",
            "0x1e5",
            "1.",
            "1.5",
            "-1.5e-3_f64",
            "1e10",
            "1E+5",
            "1e_5",
            "'a'",
            "'\\''",
            "'\"'",
            "'\\u{10FFFF}'",
            "'\\u{1_F600}'",
            "'é'",
            "b'a'",
            "b'\\xff'",
            "\"\"",
            "\"a\\\"b\\\\\"",
            "\"tab\there\nnewline\"",
            "\"\\x7f\\u{0}\\0\"",
            "\"a\\\n   b\"",
            "\"日本\"suffix",
            "b\"\\xff\"",
            "c\"\\u{e9}\\xff\"",
            "r\"a\\b\"",
            "r#\"a\"b\"#",
            "r##\"a\"#\"##",
            "br#\"x\"#",
            "cr\"x\"",
        ];
        for text in texts {
            assert!(is_literal(text), "{text:?} is a literal");
        }
    }

    #[test]
    fn malformed_literals() {
        let texts = [
            "",
            "-",
            "- 1",
            "--1",
            "-'a'",
            "-\"a\"",
            "abc",
            "1 ",
            " 1",
            "1.a",
            "1..2",
            "1.e5",
            "1e",
            "1e+",
            "1ex",
            "0b",
            "0b_",
            "0b2",
            "0o8",
            "0x",
            "0b1.0",
            "0b1e5",
            "0x1.0",
            // The compiler takes non-ASCII suffixes; the core never makes one.
            "1µ",
            "'",
            "''",
            "'ab'",
            "'\n'",
            "'\t'",
            "'\\q'",
            "'\\x80'",
            "'\\u{110000}'",
            "'\\u{D800}'",
            "'\\u{}'",
            "'\\u{_1}'",
            "'\\u{1234567}'",
            "'\\u1'",
            "b'é'",
            "b'\\u{1}'",
            "\"abc",
            "\"a\rb\"",
            "\"\\x80\"",
            "\"a\"\"b\"",
            "\"a\"-",
            "b\"é\"",
            "c\"\\0\"",
            "c\"\\x00\"",
            "c\"\\u{0}\"",
            "c\"a\0\"",
            "r\"abc",
            "r##\"a\"#",
            "r#\"a\"##",
            "r#ident",
            "r\"\r\"",
            "br\"é\"",
            "cr\"\0\"",
            "/*",
            "// x",
        ];
        for text in texts {
            assert!(!is_literal(text), "{text:?} is not a literal");
        }
    }
}
