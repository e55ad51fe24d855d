//! The Rust half of the wire format between the bridge and the C++ core:
//! writing the input buffer and reading the answer into plain entries.
//!
//! Both buffers start with a header of 8 bytes: a mark of which buffer it
//! is ([`INPUT_MARK`], [`ANSWER_MARK`]) and the u32 version of the format,
//! [`FORMAT_VERSION`]. Every version keeps this header, so that a bridge and
//! a core of different sources (which a `[patch]` or a path dependency can
//! pair, exact version requirements notwithstanding) always see that they
//! differ: each side refuses a buffer of any other version, or without a
//! header, with the compile error that names both versions, instead of
//! reading it. After the header, a u32 entry count followed by that many
//! entries in preorder. Integers are little-endian and fixed width; text is
//! a u32 byte length followed by that many bytes of UTF-8. Each entry starts
//! with a tag byte.
//!
//! The first format had no header: each buffer started with its entry
//! count, which the core never took above 2^30 ([`MAX_TOKENS`]). Read as
//! such a count, either mark is above it (0x49525489, 0x4f525489): a core of
//! the first format refuses a marked input as too many tokens, and a bridge
//! of it refuses a marked answer as truncated (it would have to be over
//! 6 GB). Such a bridge's input never starts with a mark, and the core
//! answers it with the mismatch error laid out as in the first format, which
//! that bridge reads and shows.
//!
//! Input entries (bridge to core), after the input's header; entry i is
//! input token i, and a group's inner entries (all its descendants) follow
//! it:
//!
//! | tag | entry   | fields                                                  |
//! |-----|---------|---------------------------------------------------------|
//! | 0   | ident   | text (as the compiler prints it: `r#match`, `$crate`)   |
//! | 1   | punct   | u8 char, u8 spacing (0 alone, 1 joint)                  |
//! | 2   | literal | text (exactly as written)                               |
//! | 3   | group   | u8 delimiter (0 `()`, 1 `{}`, 2 `[]`, 3 none), u32 inner entries |
//!
//! After the item's entries, unless there are none, come the string
//! literals of its helper attributes (`#[trelmo(crate = "...")]`,
//! `#[zeroable(bound = "...")]`) with their values as the compiler lexed
//! them, so that the core needs no lexer of its own: a u32 count, then for
//! each a u32 literal entry index, a u8 flag (1 lexed, 0 when the value is
//! no sequence of tokens or its escapes are invalid) and, when lexed, a u32
//! entry count and the value's trees as input entries.
//!
//! Output entries (core to bridge), after the answer's header:
//!
//! | tag | entry   | fields                                   |
//! |-----|---------|------------------------------------------|
//! | 0   | copy    | u32 input token index                    |
//! | 1   | ident   | u32 span, text (`r#` prefix when raw)    |
//! | 2   | punct   | u32 span, u8 char, u8 spacing            |
//! | 3   | literal | u32 span, text                           |
//! | 4   | group   | u32 span, u8 delimiter, u32 inner entries |
//! | 5   | text    | text: sibling trees at the call site, as source |
//! | 6   | repeat  | u32 n: the trees of the n-th text entry again   |
//! | 7   | copies  | u32 first, u32 count: input trees first, first + 1, ... |
//!
//! A text entry is a run of template tokens written out as source that
//! lexes back into exactly those trees: the compiler lexes the run in one
//! call, where building its tokens one by one costs a call each. Templates
//! repeat (an item per field), and a repeat costs no lexing at all.
//!
//! A span is `0xffffffff` for the call site, `0xfffffffb` for the mixed
//! site (the call site with the derive's own hygiene for local variables),
//! otherwise `input index << 2 | part` (0 whole tree, 1 opening, 2 closing
//! delimiter, 3 the whole tree's location with the call site's hygiene).

/// The version of the format this bridge speaks; the core's
/// `kWireFormatVersion` (`src/wire/wire.h` of trelmo-derive).
pub const FORMAT_VERSION: u32 = 1;
/// The first bytes of an input buffer, before the version.
pub const INPUT_MARK: [u8; 4] = [0x89, b'T', b'R', b'I'];
/// The first bytes of an answer, before the version.
pub const ANSWER_MARK: [u8; 4] = [0x89, b'T', b'R', b'O'];
/// A mark and a version.
const HEADER_SIZE: usize = 8;

/// The raw span of the call site.
pub const CALL_SITE: u32 = u32::MAX;
/// The raw span of the mixed site.
pub const MIXED_SITE: u32 = 0xffff_fffb;
/// Input token indices have 30 bits; the core refuses more tokens.
pub const MAX_TOKENS: u32 = 1 << 30;

/// The punctuation characters the compiler hands over and accepts back
/// (`is_punct_byte` decides them; a test keeps the two in step).
#[cfg(test)]
pub const PUNCT_CHARS: &str = "=<>!~+-*/%^&|@.,;:#$?'";

#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub enum WireDelimiter {
    Parenthesis = 0,
    Brace = 1,
    Bracket = 2,
    None = 3,
}

impl WireDelimiter {
    fn from_code(code: u8) -> Option<Self> {
        Some(match code {
            0 => Self::Parenthesis,
            1 => Self::Brace,
            2 => Self::Bracket,
            3 => Self::None,
            _ => return None,
        })
    }
}

/// Builds the input buffer one token at a time, in preorder.
pub struct InputWriter {
    bytes: Vec<u8>,
    /// Where the entry count goes: after the header, if there is one.
    count_at: usize,
    count: u32,
}

/// An open group: where its inner count goes and its own entry index.
pub struct OpenGroup {
    count_at: usize,
    entry: u32,
}

impl Default for InputWriter {
    fn default() -> Self {
        Self::new()
    }
}

impl InputWriter {
    /// An input buffer, its header written.
    pub fn new() -> Self {
        let mut bytes = Vec::new();
        bytes.extend_from_slice(&INPUT_MARK);
        bytes.extend_from_slice(&FORMAT_VERSION.to_le_bytes());
        bytes.extend_from_slice(&[0; 4]);
        InputWriter {
            bytes,
            count_at: HEADER_SIZE,
            count: 0,
        }
    }

    /// The trees of a lexed string, which follow the item inside its
    /// buffer: no header of their own.
    pub fn without_header() -> Self {
        InputWriter {
            bytes: vec![0; 4],
            count_at: 0,
            count: 0,
        }
    }

    fn entry(&mut self, tag: u8) -> Result<u32, &'static str> {
        if self.count >= MAX_TOKENS {
            return Err("the item has too many tokens");
        }
        self.count += 1;
        self.bytes.push(tag);
        Ok(self.count - 1)
    }

    fn text(&mut self, text: &str) -> Result<(), &'static str> {
        let length = u32::try_from(text.len()).map_err(|_| "a token of the item is too long")?;
        self.bytes.extend_from_slice(&length.to_le_bytes());
        self.bytes.extend_from_slice(text.as_bytes());
        Ok(())
    }

    pub fn ident(&mut self, text: &str) -> Result<(), &'static str> {
        self.entry(0)?;
        self.text(text)
    }

    pub fn punct(&mut self, ch: char, joint: bool) -> Result<(), &'static str> {
        let byte = u8::try_from(ch).map_err(|_| "unexpected punctuation character")?;
        self.entry(1)?;
        self.bytes.push(byte);
        self.bytes.push(u8::from(joint));
        Ok(())
    }

    pub fn literal(&mut self, text: &str) -> Result<(), &'static str> {
        self.entry(2)?;
        self.text(text)
    }

    pub fn open_group(&mut self, delimiter: WireDelimiter) -> Result<OpenGroup, &'static str> {
        let entry = self.entry(3)?;
        self.bytes.push(delimiter as u8);
        let count_at = self.bytes.len();
        self.bytes.extend_from_slice(&[0; 4]);
        Ok(OpenGroup { count_at, entry })
    }

    pub fn close_group(&mut self, group: OpenGroup) {
        let inner = self.count - group.entry - 1;
        self.bytes[group.count_at..group.count_at + 4].copy_from_slice(&inner.to_le_bytes());
    }

    pub fn finish(mut self) -> Vec<u8> {
        let at = self.count_at;
        self.bytes[at..at + 4].copy_from_slice(&self.count.to_le_bytes());
        self.bytes
    }
}

/// A helper attribute's string literal, with its value's tokens written by
/// an [`InputWriter::without_header`] of their own, or `None` when the value
/// did not lex.
pub struct LexedString {
    pub literal: u32,
    pub tokens: Option<Vec<u8>>,
}

/// Appends the strings after a finished item buffer; nothing when there
/// are none.
pub fn append_strings(buffer: &mut Vec<u8>, strings: &[LexedString]) {
    if strings.is_empty() {
        return;
    }
    // Never more than the item has literals.
    buffer.extend_from_slice(&(strings.len() as u32).to_le_bytes());
    for string in strings {
        buffer.extend_from_slice(&string.literal.to_le_bytes());
        match &string.tokens {
            Some(tokens) => {
                buffer.push(1);
                buffer.extend_from_slice(tokens);
            }
            None => buffer.push(0),
        }
    }
}

/// The version in the header at the start of `bytes`, or `None` when they
/// do not start with `mark` (the first format had no header; version 0
/// counts as none).
pub fn header_version(bytes: &[u8], mark: [u8; 4]) -> Option<u32> {
    if bytes.len() < HEADER_SIZE || bytes[..4] != mark {
        return None;
    }
    Some(u32_at(bytes, 4)).filter(|&version| version != 0)
}

/// The compile error of a bridge and a core that speak different versions
/// of the format (`None` for the first format, without a header), worded as
/// the core words it (its `kWireVersionMismatch`).
pub fn version_error(bridge: Option<u32>, core: Option<u32>) -> String {
    let name = |version: Option<u32>| match version {
        Some(version) => format!("wire format version {version}"),
        None => "the wire format from before versions".to_owned(),
    };
    format!(
        "trelmo-derive's bridge and C++ core are of different releases: the bridge speaks {}, \
         the core {}; use trelmo-derive and trelmo-derive-bridge of one release (a `[patch]` \
         or a path dependency can pair others)",
        name(bridge),
        name(core)
    )
}

/// Checks that the core answered in this bridge's version: otherwise the
/// error naming both, and nothing of the answer is read.
pub fn check_answer_version(answer: &[u8]) -> Result<(), String> {
    match header_version(answer, ANSWER_MARK) {
        Some(FORMAT_VERSION) => Ok(()),
        core => Err(version_error(Some(FORMAT_VERSION), core)),
    }
}

/// One entry of the core's answer, checked for form; spans are still raw.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub enum OutEntry<'a> {
    Copy(u32),
    Ident {
        span: u32,
        text: &'a str,
    },
    Punct {
        span: u32,
        ch: char,
        joint: bool,
    },
    Literal {
        span: u32,
        text: &'a str,
    },
    /// Trees at the call site, as source.
    Text(&'a str),
    /// The trees of the n-th `Text` entry, again.
    Repeat(u32),
    /// Copies of the `count` input trees from `first` on, in preorder.
    Copies {
        first: u32,
        count: u32,
    },
    /// Its `inner` entries follow it.
    Group {
        span: u32,
        delimiter: WireDelimiter,
        inner: u32,
    },
}

/// The smallest output entry: a copy (tag and index).
const MIN_OUTPUT_ENTRY: usize = 5;
/// The largest fixed part of an output entry: a group (tag, span,
/// delimiter, inner count).
const MAX_FIXED_ENTRY: usize = 10;

/// The little-endian u32 at `at`; the caller has checked the length.
/// Proc macros are built unoptimised by default, so the decoder indexes
/// the bytes itself instead of calling a reader per field.
#[inline(always)]
fn u32_at(bytes: &[u8], at: usize) -> u32 {
    u32::from(bytes[at])
        | u32::from(bytes[at + 1]) << 8
        | u32::from(bytes[at + 2]) << 16
        | u32::from(bytes[at + 3]) << 24
}

/// The non-empty UTF-8 text whose u32 length stands `offset` bytes after
/// the entry at `*at`, the entry's fixed part checked already; `*at` moves
/// past it.
#[inline(always)]
fn text_at<'a>(bytes: &'a [u8], at: &mut usize, offset: usize) -> Result<&'a str, &'static str> {
    let length = u32_at(bytes, *at + offset) as usize;
    *at += offset + 4;
    if length > bytes.len() - *at {
        return Err("truncated");
    }
    let text = std::str::from_utf8(&bytes[*at..*at + length]).map_err(|_| "text is not UTF-8")?;
    *at += length;
    if text.is_empty() {
        return Err("empty token text");
    }
    Ok(text)
}

/// Reads the core's answer one entry at a time, checking as it goes that
/// every group's entries lie inside its parent, that every copy names one
/// of the input tokens and every repeat an earlier text, and that nothing
/// follows the last entry.
pub struct OutputReader<'a> {
    bytes: &'a [u8],
    at: usize,
    /// The next entry's index, and how many there are.
    index: usize,
    count: usize,
    input_size: usize,
    texts: u32,
    /// The entry index one past the end of each group we are inside.
    ends: Vec<usize>,
}

impl<'a> OutputReader<'a> {
    /// A reader of an answer of this version ([`check_answer_version`] tells
    /// which version another one is).
    pub fn new(bytes: &'a [u8], input_size: usize) -> Result<Self, &'static str> {
        if header_version(bytes, ANSWER_MARK) != Some(FORMAT_VERSION) {
            return Err("not of this bridge's wire format version");
        }
        let len = bytes.len();
        if len < HEADER_SIZE + 4 {
            return Err("truncated");
        }
        let count = u32_at(bytes, HEADER_SIZE) as usize;
        if count > (len - HEADER_SIZE - 4) / MIN_OUTPUT_ENTRY {
            return Err("truncated");
        }
        Ok(OutputReader {
            bytes,
            at: HEADER_SIZE + 4,
            index: 0,
            count,
            input_size,
            texts: 0,
            ends: Vec::new(),
        })
    }

    /// How many entries the answer holds.
    pub fn count(&self) -> usize {
        self.count
    }

    /// The next entry, or `None` after the last one.
    pub fn next_entry(&mut self) -> Result<Option<OutEntry<'a>>, &'static str> {
        let (bytes, len, i) = (self.bytes, self.bytes.len(), self.index);
        if i == self.count {
            return if self.at == len {
                Ok(None)
            } else {
                Err("trailing bytes")
            };
        }
        self.index += 1;
        while self.ends.last() == Some(&i) {
            self.ends.pop();
        }
        let at = self.at;
        // Every entry's fixed part fits in MAX_FIXED_ENTRY bytes; near the
        // end of the buffer the exact size is checked below.
        let room = len - at;
        if room < MIN_OUTPUT_ENTRY {
            return Err("truncated");
        }
        let tag = bytes[at];
        let entry = if tag == 0 {
            let index = u32_at(bytes, at + 1);
            self.at += 5;
            if index as usize >= self.input_size {
                return Err("bad copy index");
            }
            OutEntry::Copy(index)
        } else if tag == 1 || tag == 3 {
            // tag, span, text length, then the text.
            if room < 9 {
                return Err("truncated");
            }
            let span = u32_at(bytes, at + 1);
            let text = text_at(bytes, &mut self.at, 5)?;
            if tag == 1 {
                OutEntry::Ident { span, text }
            } else {
                OutEntry::Literal { span, text }
            }
        } else if tag == 2 {
            if room < 7 {
                return Err("truncated");
            }
            let span = u32_at(bytes, at + 1);
            let byte = bytes[at + 5];
            let spacing = bytes[at + 6];
            self.at += 7;
            if !is_punct_byte(byte) {
                return Err("bad punctuation character");
            }
            let joint = match spacing {
                0 => false,
                1 => true,
                _ => return Err("bad spacing"),
            };
            OutEntry::Punct {
                span,
                ch: char::from(byte),
                joint,
            }
        } else if tag == 5 {
            // tag and text length: MIN_OUTPUT_ENTRY bytes, checked above.
            self.texts += 1;
            OutEntry::Text(text_at(bytes, &mut self.at, 1)?)
        } else if tag == 7 {
            if room < 9 {
                return Err("truncated");
            }
            let first = u32_at(bytes, at + 1);
            let count = u32_at(bytes, at + 5);
            self.at += 9;
            if count == 0
                || first as usize >= self.input_size
                || count as usize > self.input_size - first as usize
            {
                return Err("bad copy index");
            }
            OutEntry::Copies { first, count }
        } else if tag == 6 {
            let number = u32_at(bytes, at + 1);
            self.at += 5;
            if number >= self.texts {
                return Err("bad repeat");
            }
            OutEntry::Repeat(number)
        } else if tag == 4 {
            if room < MAX_FIXED_ENTRY {
                return Err("truncated");
            }
            let span = u32_at(bytes, at + 1);
            let delimiter = WireDelimiter::from_code(bytes[at + 5]).ok_or("bad delimiter")?;
            let inner = u32_at(bytes, at + 6);
            self.at += MAX_FIXED_ENTRY;
            let limit = match self.ends.last() {
                Some(&end) => end,
                None => self.count,
            };
            let end = (i + 1)
                .checked_add(inner as usize)
                .filter(|&end| end <= limit)
                .ok_or("group overruns its parent")?;
            self.ends.push(end);
            OutEntry::Group {
                span,
                delimiter,
                inner,
            }
        } else {
            return Err("bad tag");
        };
        Ok(Some(entry))
    }
}

/// Reads the whole answer, as [`OutputReader`] checks it.
pub fn decode_output(bytes: &[u8], input_size: usize) -> Result<Vec<OutEntry<'_>>, &'static str> {
    let mut reader = OutputReader::new(bytes, input_size)?;
    let mut entries = Vec::with_capacity(reader.count());
    while let Some(entry) = reader.next_entry()? {
        entries.push(entry);
    }
    Ok(entries)
}

/// Whether `byte` is one of PUNCT_CHARS, without a search per byte.
fn is_punct_byte(byte: u8) -> bool {
    matches!(
        byte,
        b'=' | b'<'
            | b'>'
            | b'!'
            | b'~'
            | b'+'
            | b'-'
            | b'*'
            | b'/'
            | b'%'
            | b'^'
            | b'&'
            | b'|'
            | b'@'
            | b'.'
            | b','
            | b';'
            | b':'
            | b'#'
            | b'$'
            | b'?'
            | b'\''
    )
}

#[cfg(test)]
mod tests {
    use super::*;

    fn le(value: u32) -> [u8; 4] {
        value.to_le_bytes()
    }

    /// Concatenates byte pieces into one buffer.
    fn bytes(pieces: &[&[u8]]) -> Vec<u8> {
        pieces.concat()
    }

    /// `body` after a header of `mark` and `version`.
    fn with_header(mark: [u8; 4], version: u32, body: &[u8]) -> Vec<u8> {
        bytes(&[&mark, &le(version), body])
    }

    /// An answer of this version.
    fn answer(pieces: &[&[u8]]) -> Vec<u8> {
        with_header(ANSWER_MARK, FORMAT_VERSION, &bytes(pieces))
    }

    #[test]
    fn input_writer_lays_out_entries_in_preorder() {
        let mut writer = InputWriter::new();
        writer.ident("r#a").unwrap();
        let outer = writer.open_group(WireDelimiter::Brace).unwrap();
        writer.punct(':', true).unwrap();
        let inner = writer.open_group(WireDelimiter::None).unwrap();
        writer.literal("1").unwrap();
        writer.close_group(inner);
        writer.close_group(outer);
        let expected = bytes(&[
            &INPUT_MARK,
            &le(FORMAT_VERSION),
            &le(5),
            &[0],
            &le(3),
            b"r#a",
            &[3, 1],
            &le(3),
            &[1, b':', 1],
            &[3, 3],
            &le(1),
            &[2],
            &le(1),
            b"1",
        ]);
        assert_eq!(writer.finish(), expected);
    }

    #[test]
    fn strings_follow_the_item() {
        let mut item = InputWriter::new();
        item.literal("\"a\"").unwrap();
        item.literal("\"(\"").unwrap();
        let mut value = InputWriter::without_header();
        value.ident("a").unwrap();
        let mut buffer = item.finish();
        append_strings(&mut buffer, &[]);
        assert_eq!(buffer.len(), HEADER_SIZE + 4 + 2 * 8);
        append_strings(
            &mut buffer,
            &[
                LexedString {
                    literal: 0,
                    tokens: Some(value.finish()),
                },
                LexedString {
                    literal: 1,
                    tokens: None,
                },
            ],
        );
        let strings = bytes(&[
            &le(2),
            &le(0),
            &[1],
            &le(1),
            &[0],
            &le(1),
            b"a",
            &le(1),
            &[0],
        ]);
        assert_eq!(buffer[HEADER_SIZE + 4 + 2 * 8..], strings[..]);
    }

    #[test]
    fn decodes_every_entry_kind() {
        let buffer = answer(&[
            &le(9),
            &[0],
            &le(2),
            &[1],
            &le(CALL_SITE),
            &le(7),
            "r#über".as_bytes(),
            &[4],
            &le(1 << 2 | 1),
            &[1],
            &le(2),
            &[2],
            &le(0),
            &[b'\'', 1],
            &[3],
            &le(2 << 2 | 2),
            &le(2),
            b"-1",
            &[4],
            &le(CALL_SITE),
            &[3],
            &le(0),
            &[5],
            &le(9),
            b"a :: b ()",
            &[6],
            &le(0),
            &[7],
            &le(1),
            &le(2),
        ]);
        let entries = decode_output(&buffer, 3).unwrap();
        assert_eq!(
            entries,
            [
                OutEntry::Copy(2),
                OutEntry::Ident {
                    span: CALL_SITE,
                    text: "r#über"
                },
                OutEntry::Group {
                    span: 1 << 2 | 1,
                    delimiter: WireDelimiter::Brace,
                    inner: 2
                },
                OutEntry::Punct {
                    span: 0,
                    ch: '\'',
                    joint: true
                },
                OutEntry::Literal {
                    span: 2 << 2 | 2,
                    text: "-1"
                },
                OutEntry::Group {
                    span: CALL_SITE,
                    delimiter: WireDelimiter::None,
                    inner: 0
                },
                OutEntry::Text("a :: b ()"),
                OutEntry::Repeat(0),
                OutEntry::Copies { first: 1, count: 2 },
            ]
        );
    }

    #[test]
    fn punct_bytes_are_the_punct_chars() {
        for byte in 0..=u8::MAX {
            assert_eq!(
                is_punct_byte(byte),
                PUNCT_CHARS.contains(char::from(byte)),
                "{byte}"
            );
        }
    }

    #[test]
    fn refuses_malformed_answers() {
        let span = le(CALL_SITE);
        let cases: &[(&str, Vec<u8>, &str)] = &[
            ("no count", answer(&[]), "truncated"),
            (
                "count beyond the bytes",
                answer(&[&le(2), &[0], &le(0)]),
                "truncated",
            ),
            ("bad tag", answer(&[&le(1), &[8], &le(0)]), "bad tag"),
            (
                "no copies",
                answer(&[&le(1), &[7], &le(0), &le(0)]),
                "bad copy index",
            ),
            (
                "copies past the input",
                answer(&[&le(1), &[7], &le(2), &le(2)]),
                "bad copy index",
            ),
            (
                "copies cut off",
                answer(&[&le(1), &[7], &le(0)]),
                "truncated",
            ),
            (
                "repeat of no text",
                answer(&[&le(1), &[6], &le(0)]),
                "bad repeat",
            ),
            (
                "repeat of a later text",
                answer(&[&le(2), &[6], &le(0), &[5], &le(1), b"a"]),
                "bad repeat",
            ),
            ("empty text", answer(&[&le(1), &[5], &le(0)]), "empty"),
            (
                "text beyond the bytes",
                answer(&[&le(1), &[5], &le(3), b"ab"]),
                "truncated",
            ),
            (
                "copy past the input",
                answer(&[&le(1), &[0], &le(3)]),
                "bad copy index",
            ),
            (
                "empty text",
                answer(&[&le(1), &[1], &span, &le(0)]),
                "empty token text",
            ),
            (
                "text beyond the bytes",
                answer(&[&le(1), &[3], &span, &le(9), b"1"]),
                "truncated",
            ),
            (
                "text not UTF-8",
                answer(&[&le(1), &[1], &span, &le(1), &[0xff]]),
                "not UTF-8",
            ),
            (
                "letter as punctuation",
                answer(&[&le(1), &[2], &span, &[b'a', 0]]),
                "bad punctuation",
            ),
            (
                "non-ASCII punctuation",
                answer(&[&le(1), &[2], &span, &[0xc2, 0]]),
                "bad punctuation",
            ),
            (
                "bad spacing",
                answer(&[&le(1), &[2], &span, &[b',', 2]]),
                "bad spacing",
            ),
            (
                "bad delimiter",
                answer(&[&le(1), &[4], &span, &[4], &le(0)]),
                "bad delimiter",
            ),
            (
                "group beyond the count",
                answer(&[&le(1), &[4], &span, &[0], &le(1)]),
                "overruns",
            ),
            (
                "huge group count",
                answer(&[&le(1), &[4], &span, &[0], &le(u32::MAX)]),
                "overruns",
            ),
            (
                "nested group beyond its parent",
                answer(&[
                    &le(3),
                    &[4],
                    &span,
                    &[0],
                    &le(1),
                    &[4],
                    &span,
                    &[0],
                    &le(1),
                    &[0],
                    &le(0),
                ]),
                "overruns",
            ),
            (
                "trailing bytes",
                answer(&[&le(1), &[0], &le(0), &[0]]),
                "trailing bytes",
            ),
        ];
        for (name, buffer, message) in cases {
            match decode_output(buffer, 3) {
                Ok(entries) => panic!("{name}: decoded {entries:?}"),
                Err(error) => assert!(error.contains(message), "{name}: {error}"),
            }
        }
    }

    /// An answer of another version, or without a header, is not read: the
    /// error names this bridge's version and the core's.
    #[test]
    fn refuses_answers_of_other_versions() {
        let body = bytes(&[&le(1), &[0], &le(0)]);
        let cases: &[(&str, Vec<u8>, Option<u32>)] = &[
            (
                "a later version",
                with_header(ANSWER_MARK, 2, &body),
                Some(2),
            ),
            ("the first format, without a header", body.clone(), None),
            ("version 0", with_header(ANSWER_MARK, 0, &body), None),
            ("an input's mark", with_header(INPUT_MARK, 1, &body), None),
            ("a header cut off", ANSWER_MARK.to_vec(), None),
            ("nothing", Vec::new(), None),
        ];
        for (name, buffer, core) in cases {
            assert_eq!(
                check_answer_version(buffer),
                Err(version_error(Some(FORMAT_VERSION), *core)),
                "{name}"
            );
            assert!(OutputReader::new(buffer, 3).is_err(), "{name}");
        }
        assert_eq!(check_answer_version(&answer(&[&body])), Ok(()));
        assert!(version_error(Some(1), None)
            .contains("the bridge speaks wire format version 1, the core the wire format from"));
    }

    /// A bridge of the first format read what now follows the header from
    /// the start of the answer: it takes the mark for the entry count, more
    /// entries than an answer of under 6 GB can hold.
    #[test]
    fn a_bridge_without_versions_refuses_a_marked_answer() {
        let marked = answer(&[&le(1), &[0], &le(0)]);
        let read_from_the_start = answer(&[&marked]);
        assert_eq!(decode_output(&read_from_the_start, 3), Err("truncated"));
    }
}
