//! The bridge between the compiler and the C++ core: one round trip per
//! derive use.
//!
//! The input stream is flattened once, in preorder, into the wire buffer
//! (format in `wire.rs`) and into a list of every token tree, nested ones
//! included, so that entry i of the buffer and tree i of the list are the
//! same token. The values of the string literals in the item's helper
//! attributes (`crate = "..."`, `bound = "..."`), which the core reads as
//! tokens, are lexed here by the compiler and follow the item: the core has
//! no lexer of its own. The core answers with one buffer of output entries. An entry
//! that copies input token i becomes a clone of tree i, which keeps what the
//! text alone would lose: `$crate`, hygiene, raw identifiers, literal text
//! and invisible groups. A new token gets the call-site span, the mixed-site
//! span (the local variables the derive introduces), or the span of an input
//! token (a group's opening or closing delimiter on request).
//! Spans are never joined; joining is not available on a stable compiler.
//!
//! Both buffers start with the format's version, which each side checks: a
//! core of another release, which exact version requirements keep out but
//! a `[patch]` or a path dependency can bring in, is a compile error naming
//! both versions, never an answer read in the wrong layout.
//!
//! Nothing here panics towards the compiler: a failure of the bridge or the
//! core becomes `::core::compile_error!` at the call site.

use std::ffi::c_int;
use std::fmt::Write;
use std::panic::{self, AssertUnwindSafe};
use std::ptr;
use std::slice;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

use crate::token_text::{check_ident, is_literal, lexes_cleanly, string_value, IdentCheck};
use crate::wire::{
    self, InputWriter, LexedString, OutEntry, OutputReader, WireDelimiter, CALL_SITE, MIXED_SITE,
};

/// The derives, numbered in registration order; the core numbers them the
/// same way (`TRELMO_FOR_EACH_DERIVE` in `lib/entry.h`).
#[derive(Clone, Copy, Debug)]
pub enum DeriveKind {
    Pod,
    AnyBitPattern,
    Zeroable,
    NoUninit,
    CheckedBitPattern,
    TransparentWrapper,
    Contiguous,
    ByteEq,
    ByteHash,
}

/// The core's C surface (`src/frontend/ffi.h` of trelmo-derive). The core is
/// linked into the proc-macro crate, which hands its two functions over here.
#[derive(Clone, Copy)]
pub struct Core {
    expand: ExpandFn,
    free_output: FreeOutputFn,
}

/// `trelmo_expand`: runs a derive over an input buffer and hands back an
/// answer buffer allocated by the core. `derive` is the derive's number in
/// its low 8 bits and option bits above them (`TRELMO_EXPAND_*` of
/// `ffi.h`; [`Options`] sets them); an unknown number or bit is answered
/// with an internal error.
pub type ExpandFn = unsafe extern "C" fn(
    derive: u32,
    input: *const u8,
    input_len: usize,
    output: *mut *mut u8,
    output_len: *mut usize,
) -> c_int;
/// `trelmo_free_output`: gives an answer buffer back to the core.
pub type FreeOutputFn = unsafe extern "C" fn(output: *mut u8, output_len: usize);

impl Core {
    /// # Safety
    ///
    /// `expand` and `free_output` must be the core's `trelmo_expand` and
    /// `trelmo_free_output`, or keep their contract: `expand` reads
    /// `input_len` bytes at `input`, stores a buffer of `*output_len`
    /// initialised bytes (or null) in `*output`, and never unwinds;
    /// `free_output` releases such a buffer once.
    pub unsafe fn new(expand: ExpandFn, free_output: FreeOutputFn) -> Core {
        Core {
            expand,
            free_output,
        }
    }
}

const EXPAND_OK: c_int = 0;
const EXPAND_NO_ANSWER: c_int = 1;
/// `TRELMO_EXPAND_COMPACT_CHECKS`: the option bit of compact checks.
const EXPAND_COMPACT_CHECKS: u32 = 1 << 8;

/// What a call asks of the core beside the derive: the same for every call
/// of one build of the proc macro, which reads it from its features.
#[derive(Clone, Copy, Debug, Default)]
pub struct Options {
    /// One field-trait assertion item per declaration (and per enum
    /// variant) holding every field's check, instead of one item per field.
    pub compact_checks: bool,
}

impl Options {
    /// The `derive` word of `trelmo_expand`: the derive's number and these
    /// options' bits.
    pub fn derive_word(self, derive: DeriveKind) -> u32 {
        let mut word = derive as u32;
        if self.compact_checks {
            word |= EXPAND_COMPACT_CHECKS;
        }
        word
    }
}

/// Runs one derive over the item's tokens, shaped by `options`.
pub fn expand(core: Core, derive: DeriveKind, options: Options, input: TokenStream) -> TokenStream {
    // Nothing below is meant to panic; should the compiler's own API do so
    // anyway, the user still gets an error instead of a crash report.
    let derive_word = options.derive_word(derive);
    panic::catch_unwind(AssertUnwindSafe(|| try_expand(core, derive_word, input)))
        .unwrap_or_else(|_| Err(Failure::Internal("the bridge panicked".to_owned())))
        .unwrap_or_else(|failure| match failure {
            Failure::Internal(detail) => internal_error(&detail),
            Failure::OtherRelease(message) => compile_error(&message),
        })
}

/// Why a call gave no items of its own.
enum Failure {
    /// A fault of the bridge or the core: an internal error.
    Internal(String),
    /// A core that speaks another version of the wire format: nobody's
    /// fault but the build's, said as such.
    OtherRelease(String),
}

impl From<String> for Failure {
    fn from(detail: String) -> Failure {
        Failure::Internal(detail)
    }
}

fn try_expand(core: Core, derive_word: u32, input: TokenStream) -> Result<TokenStream, Failure> {
    let input = Input::flatten(input)?;
    let answer = Answer::call(core, derive_word, &input.wire)?;
    // A core of another version may lay out what follows the header in
    // another way: it is not read at all.
    wire::check_answer_version(answer.bytes()).map_err(Failure::OtherRelease)?;
    Ok(build(answer.bytes(), &input.trees)?)
}

/// The flattened input: every token tree in preorder, and the same tokens
/// encoded for the core, followed by the values of its helper strings.
struct Input {
    trees: Vec<TokenTree>,
    wire: Vec<u8>,
}

impl Input {
    fn flatten(stream: TokenStream) -> Result<Input, String> {
        let mut writer = InputWriter::new();
        let mut trees = Vec::new();
        let mut helper_strings = HelperStrings::default();
        write_trees(&mut writer, stream, |tree, depth, text| {
            helper_strings.see(trees.len(), &tree, depth, text);
            trees.push(tree);
        })?;
        let mut wire = writer.finish();
        // The core has no lexer: the compiler lexes what it reads as tokens.
        let mut strings = Vec::with_capacity(helper_strings.found.len());
        for (literal, text) in helper_strings.found {
            let value = string_value(&text)
                .filter(|value| lexes_cleanly(value, &mut is_unicode_ident))
                .and_then(|value| value.parse::<TokenStream>().ok());
            let tokens = match value {
                Some(value) => {
                    let mut writer = InputWriter::without_header();
                    write_trees(&mut writer, value, |_, _, _| {})?;
                    Some(writer.finish())
                }
                None => None,
            };
            strings.push(LexedString { literal, tokens });
        }
        wire::append_strings(&mut wire, &strings);
        Ok(Input { trees, wire })
    }
}

/// Writes the trees of `stream` in preorder, handing each to `visit` after
/// it is written, with its depth and, for an identifier or a literal, its
/// text.
fn write_trees(
    writer: &mut InputWriter,
    stream: TokenStream,
    mut visit: impl FnMut(TokenTree, usize, &str),
) -> Result<(), String> {
    // The rest of each stream we are inside, with its group's entry. On the
    // heap: the input may nest as deep as the compiler lets it.
    let mut parents = Vec::new();
    let mut current = stream.into_iter();
    // One buffer for every token's text.
    let mut text = String::new();
    loop {
        let Some(tree) = current.next() else {
            let Some((parent, group)) = parents.pop() else {
                break;
            };
            writer.close_group(group);
            current = parent;
            continue;
        };
        let depth = parents.len();
        text.clear();
        match &tree {
            TokenTree::Ident(ident) => {
                // Writing into a String cannot fail.
                let _ = write!(text, "{ident}");
                writer.ident(&text)?;
            }
            TokenTree::Punct(punct) => {
                writer.punct(punct.as_char(), punct.spacing() == Spacing::Joint)?;
            }
            TokenTree::Literal(literal) => {
                let _ = write!(text, "{literal}");
                writer.literal(&text)?;
            }
            TokenTree::Group(group) => {
                let open = writer.open_group(wire_delimiter(group.delimiter()))?;
                let inner = group.stream().into_iter();
                parents.push((std::mem::replace(&mut current, inner), open));
            }
        }
        visit(tree, depth, &text);
    }
    Ok(())
}

/// Finds the string literals of the item's helper attributes as the item
/// goes by: every string literal inside a leading `#[trelmo ...]` or
/// `#[zeroable ...]` attribute, at any depth.
#[derive(Default)]
struct HelperStrings {
    past_attributes: bool,
    after_pound: bool,
    at_path: bool,
    inside_helper: bool,
    /// Each literal's entry index and text.
    found: Vec<(u32, String)>,
}

impl HelperStrings {
    fn see(&mut self, index: usize, tree: &TokenTree, depth: usize, text: &str) {
        if depth == 0 {
            self.inside_helper = false;
            self.at_path = false;
            if self.past_attributes {
                return;
            }
            match tree {
                TokenTree::Punct(punct) if punct.as_char() == '#' && !self.after_pound => {
                    self.after_pound = true;
                }
                TokenTree::Group(group)
                    if self.after_pound && group.delimiter() == Delimiter::Bracket =>
                {
                    self.after_pound = false;
                    self.at_path = true;
                }
                _ => self.past_attributes = true,
            }
            return;
        }
        if self.at_path {
            self.at_path = false;
            self.inside_helper =
                matches!(tree, TokenTree::Ident(_)) && (text == "trelmo" || text == "zeroable");
            return;
        }
        if self.inside_helper && matches!(tree, TokenTree::Literal(_)) && is_string_text(text) {
            // Entry indices fit: the writer refuses more than MAX_TOKENS.
            self.found.push((index as u32, text.to_owned()));
        }
    }
}

/// Whether the compiler takes a non-ASCII identifier, which only its
/// Unicode tables can tell; it answers "no" with a panic.
fn is_unicode_ident(name: &str) -> bool {
    panic::catch_unwind(|| Ident::new(name, Span::call_site())).is_ok()
}

/// Whether a literal's text is a string's: `"..."`, `r"..."`, `r#"..."#`.
fn is_string_text(text: &str) -> bool {
    let bytes = text.as_bytes();
    matches!(bytes, [b'"', ..] | [b'r', b'"' | b'#', ..])
}

fn wire_delimiter(delimiter: Delimiter) -> WireDelimiter {
    match delimiter {
        Delimiter::Parenthesis => WireDelimiter::Parenthesis,
        Delimiter::Brace => WireDelimiter::Brace,
        Delimiter::Bracket => WireDelimiter::Bracket,
        Delimiter::None => WireDelimiter::None,
    }
}

fn delimiter(delimiter: WireDelimiter) -> Delimiter {
    match delimiter {
        WireDelimiter::Parenthesis => Delimiter::Parenthesis,
        WireDelimiter::Brace => Delimiter::Brace,
        WireDelimiter::Bracket => Delimiter::Bracket,
        WireDelimiter::None => Delimiter::None,
    }
}

/// The core's answer, in a buffer the core allocated and frees.
struct Answer {
    data: *mut u8,
    len: usize,
    free_output: FreeOutputFn,
}

impl Answer {
    fn call(core: Core, derive_word: u32, input: &[u8]) -> Result<Answer, String> {
        let mut data = ptr::null_mut();
        let mut len = 0;
        // SAFETY: `input` is valid for reads of `input.len()` bytes during
        // the call, and the two out-pointers point at live locals. The core
        // catches every C++ exception before returning, so nothing unwinds
        // through this frame (the contract of `Core::new`).
        let status = unsafe {
            (core.expand)(
                derive_word,
                input.as_ptr(),
                input.len(),
                &mut data,
                &mut len,
            )
        };
        // Built before looking at the status, so that whatever came back is
        // freed.
        let answer = Answer {
            data,
            len,
            free_output: core.free_output,
        };
        match status {
            EXPAND_OK if !answer.data.is_null() => Ok(answer),
            EXPAND_OK => Err("the core gave no answer".to_owned()),
            EXPAND_NO_ANSWER => Err("the core ran out of memory".to_owned()),
            other => Err(format!("the core failed with status {other}")),
        }
    }

    fn bytes(&self) -> &[u8] {
        // SAFETY: `call` hands out only answers whose `data` is non-null;
        // the core allocated `len` bytes there, initialised them, and leaves
        // them alone until `drop` gives them back.
        unsafe { slice::from_raw_parts(self.data, self.len) }
    }
}

impl Drop for Answer {
    fn drop(&mut self) {
        if self.data.is_null() {
            return;
        }
        // SAFETY: the buffer came from the core's `expand` with this length
        // and is released exactly once, here.
        unsafe { (self.free_output)(self.data, self.len) }
    }
}

/// A group being filled while the answer is read.
struct Frame {
    delimiter: Delimiter,
    span: Span,
    /// The entry index one past its last inner entry.
    end: usize,
    /// What the frame holds, in order: streams, then trees not yet made
    /// into one.
    streams: Vec<TokenStream>,
    trees: Vec<TokenTree>,
}

impl Frame {
    fn new(delimiter: Delimiter, span: Span, end: usize) -> Frame {
        Frame {
            delimiter,
            span,
            end,
            streams: Vec::new(),
            trees: Vec::new(),
        }
    }

    /// Makes the trees gathered so far into one stream, keeping the order.
    fn flush_trees(&mut self) {
        if !self.trees.is_empty() {
            let trees = std::mem::take(&mut self.trees);
            self.streams.push(trees.into_iter().collect());
        }
    }

    /// Appends a lexed text run after the trees gathered so far.
    fn push_stream(&mut self, stream: TokenStream) {
        self.flush_trees();
        self.streams.push(stream);
    }

    fn into_stream(mut self) -> TokenStream {
        if self.streams.is_empty() {
            return self.trees.into_iter().collect();
        }
        self.flush_trees();
        self.streams.into_iter().collect()
    }
}

/// Turns the answer into the output stream as it is read, without
/// recursion. Written for the unoptimised build cargo makes of a proc
/// macro: a plain loop, the group being filled in a local, the call-site
/// span fetched once, and no adaptor chains per entry.
fn build(answer: &[u8], input: &[TokenTree]) -> Result<TokenStream, String> {
    let malformed = |error: &str| format!("malformed output buffer: {error}");
    let mut reader = OutputReader::new(answer, input.len()).map_err(malformed)?;
    let call_site = Span::call_site();
    let mixed_site = Span::mixed_site();
    let span_of = |raw: u32| match raw {
        CALL_SITE => call_site,
        MIXED_SITE => mixed_site,
        _ => input_span(raw, input),
    };
    // The output itself, which never closes, or the innermost group being
    // filled; the groups around it.
    let mut frame = Frame::new(Delimiter::None, call_site, usize::MAX);
    let mut parents: Vec<Frame> = Vec::new();
    // Each text entry's trees, for the repeats.
    let mut texts: Vec<TokenStream> = Vec::new();
    let mut i = 0;
    loop {
        let entry = match reader.next_entry() {
            Ok(Some(entry)) => entry,
            Ok(None) => break,
            Err(error) => return Err(malformed(error)),
        };
        while frame.end <= i {
            close_frame(&mut frame, &mut parents);
        }
        i += 1;
        match entry {
            OutEntry::Copy(index) => {
                // The reader let through only indices of input tokens.
                if let Some(tree) = input.get(index as usize) {
                    frame.trees.push(tree.clone());
                }
            }
            OutEntry::Copies { first, count } => {
                // The reader let through only runs of input tokens.
                let (first, count) = (first as usize, count as usize);
                if let Some(trees) = input.get(first..first + count) {
                    frame.trees.extend_from_slice(trees);
                }
            }
            OutEntry::Ident { span, text } => {
                frame
                    .trees
                    .push(TokenTree::Ident(new_ident(text, span_of(span))?));
            }
            OutEntry::Punct { span, ch, joint } => {
                let spacing = if joint {
                    Spacing::Joint
                } else {
                    Spacing::Alone
                };
                // The reader let through only characters `Punct` accepts.
                let mut punct = Punct::new(ch, spacing);
                punct.set_span(span_of(span));
                frame.trees.push(TokenTree::Punct(punct));
            }
            OutEntry::Literal { span, text } => {
                frame
                    .trees
                    .push(TokenTree::Literal(new_literal(text, span_of(span))?));
            }
            OutEntry::Text(text) => {
                // Lexed tokens carry the call-site span, as the run's did.
                let stream: TokenStream = text
                    .parse()
                    .map_err(|_| format!("malformed output buffer: `{text}` does not lex"))?;
                texts.push(stream.clone());
                frame.push_stream(stream);
            }
            OutEntry::Repeat(number) => {
                // The reader let through only numbers of earlier texts.
                if let Some(stream) = texts.get(number as usize) {
                    frame.push_stream(stream.clone());
                }
            }
            OutEntry::Group {
                span,
                delimiter: wire_delimiter,
                inner,
            } => {
                let group =
                    Frame::new(delimiter(wire_delimiter), span_of(span), i + inner as usize);
                parents.push(std::mem::replace(&mut frame, group));
            }
        }
    }
    while !parents.is_empty() {
        close_frame(&mut frame, &mut parents);
    }
    Ok(frame.into_stream())
}

/// Closes the group being filled into a tree of the one around it, which
/// becomes the one being filled.
fn close_frame(frame: &mut Frame, parents: &mut Vec<Frame>) {
    let Some(parent) = parents.pop() else {
        return;
    };
    let closed = std::mem::replace(frame, parent);
    let (delimiter, span) = (closed.delimiter, closed.span);
    let mut group = Group::new(delimiter, closed.into_stream());
    group.set_span(span);
    frame.trees.push(TokenTree::Group(group));
}

/// The compiler's span for a raw span of the answer. A span naming a token
/// that does not exist falls back to the call site; a site at a token is the
/// token's location with the call site's hygiene.
fn input_span(raw: u32, input: &[TokenTree]) -> Span {
    if raw == CALL_SITE {
        return Span::call_site();
    }
    let Some(tree) = usize::try_from(raw >> 2)
        .ok()
        .and_then(|index| input.get(index))
    else {
        return Span::call_site();
    };
    match (raw & 3, tree) {
        (1, TokenTree::Group(group)) => group.span_open(),
        (2, TokenTree::Group(group)) => group.span_close(),
        (0..=2, tree) => tree.span(),
        (_, tree) => tree.span().resolved_at(Span::call_site()),
    }
}

fn new_ident(text: &str, span: Span) -> Result<Ident, String> {
    let invalid = || format!("`{text}` is not a valid identifier");
    match check_ident(text) {
        IdentCheck::Valid { name, raw: false } => Ok(Ident::new(name, span)),
        IdentCheck::Valid { name, raw: true } => Ok(Ident::new_raw(name, span)),
        IdentCheck::AskCompiler { name, raw } => {
            // Only the compiler knows which non-ASCII characters make an
            // identifier, and it answers "no" with a panic.
            panic::catch_unwind(AssertUnwindSafe(|| {
                if raw {
                    Ident::new_raw(name, span)
                } else {
                    Ident::new(name, span)
                }
            }))
            .map_err(|_| invalid())
        }
        IdentCheck::Invalid => Err(invalid()),
    }
}

fn new_literal(text: &str, span: Span) -> Result<Literal, String> {
    let invalid = || format!("`{text}` is not a valid literal");
    if !is_literal(text) {
        return Err(invalid());
    }
    let mut literal: Literal = text.parse().map_err(|_| invalid())?;
    literal.set_span(span);
    Ok(literal)
}

/// `::core::compile_error! { "internal error in trelmo-derive: ..." }` at
/// the call site: the whole output when the bridge or the core failed.
fn internal_error(detail: &str) -> TokenStream {
    compile_error(&format!("internal error in trelmo-derive: {detail}"))
}

/// `::core::compile_error! { "..." }` at the call site.
fn compile_error(message: &str) -> TokenStream {
    let punct = |ch, spacing| TokenTree::Punct(Punct::new(ch, spacing));
    let ident = |name| TokenTree::Ident(Ident::new(name, Span::call_site()));
    [
        punct(':', Spacing::Joint),
        punct(':', Spacing::Alone),
        ident("core"),
        punct(':', Spacing::Joint),
        punct(':', Spacing::Alone),
        ident("compile_error"),
        punct('!', Spacing::Alone),
        TokenTree::Group(Group::new(
            Delimiter::Brace,
            TokenTree::Literal(Literal::string(message)).into(),
        )),
    ]
    .into_iter()
    .collect()
}
