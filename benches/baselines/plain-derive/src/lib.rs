//! `#[derive(Zeroable)]` for structs on `proc_macro` alone: a hand-written
//! scan of the declaration (attributes, visibility, name, generics, where
//! clause, fields) and output built from token trees, with the fixed parts
//! parsed once per call. It handles what the benchmark generates (named and
//! tuple structs, lifetime, type and const parameters with bounds and
//! defaults, where clauses); anything else is a compile error.

use proc_macro::{Delimiter, Group, Ident, Punct, Spacing, Span, TokenStream, TokenTree};

#[proc_macro_derive(Zeroable, attributes(trelmo, zeroable))]
pub fn derive_zeroable(input: TokenStream) -> TokenStream {
    match expand(input) {
        Ok(output) => output,
        Err(message) => format!("::core::compile_error! {{ {message:?} }}")
            .parse()
            .unwrap(),
    }
}

fn expand(input: TokenStream) -> Result<TokenStream, &'static str> {
    let tokens: Vec<TokenTree> = input.into_iter().collect();
    let mut at = 0;
    // Outer attributes and visibility.
    while is_punct(tokens.get(at), '#') {
        at += 2;
    }
    if is_ident(tokens.get(at), "pub") {
        at += 1;
        if is_restriction(tokens.get(at)) {
            at += 1;
        }
    }
    if !is_ident(tokens.get(at), "struct") {
        return Err("expected a struct");
    }
    let name = match tokens.get(at + 1) {
        Some(TokenTree::Ident(name)) => name.clone(),
        _ => return Err("expected the struct's name"),
    };
    at += 2;
    let generics = Generics::parse(&tokens, &mut at)?;
    let mut predicates: Vec<TokenTree> = Vec::new();
    if is_ident(tokens.get(at), "where") {
        at += 1;
        take_predicates(&tokens, &mut at, &mut predicates);
    }
    let fields = match tokens.get(at) {
        Some(TokenTree::Group(group)) if group.delimiter() != Delimiter::Bracket => {
            let named = group.delimiter() == Delimiter::Brace;
            at += 1;
            field_types(group.stream(), named)
        }
        _ => Vec::new(),
    };
    if is_ident(tokens.get(at), "where") {
        at += 1;
        take_predicates(&tokens, &mut at, &mut predicates);
    }

    let trait_path: TokenStream = "::trelmo::Zeroable".parse().unwrap();
    // The bounds: every type parameter must be Zeroable.
    for param in &generics.type_params {
        if !predicates.is_empty() && !is_punct(predicates.last(), ',') {
            predicates.push(punct(','));
        }
        predicates.push(TokenTree::Ident(param.clone()));
        predicates.push(punct(':'));
        predicates.extend(trait_path.clone());
    }
    while is_punct(predicates.last(), ',') {
        predicates.pop();
    }
    let mut where_clause = TokenStream::new();
    if !predicates.is_empty() {
        where_clause.extend([TokenTree::Ident(Ident::new("where", Span::call_site()))]);
        where_clause.extend(predicates);
    }

    let mut output = TokenStream::new();
    let head: TokenStream = "const _: fn() = ||".parse().unwrap();
    // A generic check function takes the type, so that every parameter is
    // used, and allows bounds both inline and in the where clause.
    let generic = !generics.type_generics.is_empty();
    let attrs: TokenStream = if generic {
        "#[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)] \
         #[doc(hidden)] fn check"
    } else {
        "#[allow(clippy::missing_const_for_fn)] #[doc(hidden)] fn check"
    }
    .parse()
    .unwrap();
    let mut param = TokenStream::new();
    if generic {
        param = "_: &".parse().unwrap();
        param.extend([TokenTree::Ident(name.clone())]);
        param.extend(generics.type_generics.clone());
    }
    let param = group(Delimiter::Parenthesis, param);
    let assert_fn: TokenStream = "fn assert_impl<T: ::trelmo::Zeroable>() {} assert_impl::<"
        .parse()
        .unwrap();
    let call: TokenStream = ">();".parse().unwrap();
    for ty in fields {
        let mut body = TokenStream::new();
        body.extend(assert_fn.clone());
        body.extend(ty);
        body.extend(call.clone());
        let mut check = attrs.clone();
        check.extend(generics.impl_generics.clone());
        check.extend([param.clone()]);
        check.extend(where_clause.clone());
        check.extend([group(Delimiter::Brace, body)]);
        output.extend(head.clone());
        output.extend([group(Delimiter::Brace, check), punct(';')]);
    }
    output.extend(
        "#[automatically_derived] unsafe impl"
            .parse::<TokenStream>()
            .unwrap(),
    );
    output.extend(generics.impl_generics);
    output.extend(trait_path);
    output.extend([
        TokenTree::Ident(Ident::new("for", Span::call_site())),
        TokenTree::Ident(name),
    ]);
    output.extend(generics.type_generics);
    output.extend(where_clause);
    output.extend([group(Delimiter::Brace, TokenStream::new())]);
    Ok(output)
}

/// The parameter list split for an impl: with bounds and without defaults,
/// and the bare names.
struct Generics {
    impl_generics: TokenStream,
    type_generics: TokenStream,
    type_params: Vec<Ident>,
}

impl Generics {
    fn parse(tokens: &[TokenTree], at: &mut usize) -> Result<Generics, &'static str> {
        let mut generics = Generics {
            impl_generics: TokenStream::new(),
            type_generics: TokenStream::new(),
            type_params: Vec::new(),
        };
        if !is_punct(tokens.get(*at), '<') {
            return Ok(generics);
        }
        *at += 1;
        let mut impl_tokens = vec![punct('<')];
        let mut type_tokens = vec![punct('<')];
        loop {
            if is_punct(tokens.get(*at), '>') {
                *at += 1;
                break;
            }
            // One parameter: up to a comma or the closing `>` at depth 0.
            let start = *at;
            let mut depth = 0usize;
            let mut default_at = None;
            while let Some(token) = tokens.get(*at) {
                if depth == 0 && (is_punct(Some(token), ',') || is_punct(Some(token), '>')) {
                    break;
                }
                match token {
                    TokenTree::Punct(p) if p.as_char() == '<' => depth += 1,
                    TokenTree::Punct(p) if p.as_char() == '>' => depth = depth.saturating_sub(1),
                    TokenTree::Punct(p) if p.as_char() == '=' && depth == 0 => {
                        default_at.get_or_insert(*at);
                    }
                    _ => {}
                }
                *at += 1;
            }
            if *at >= tokens.len() {
                return Err("unclosed generics");
            }
            let param = &tokens[start..default_at.unwrap_or(*at)];
            impl_tokens.extend(param.iter().cloned());
            match param {
                [TokenTree::Punct(quote), TokenTree::Ident(lifetime), ..]
                    if quote.as_char() == '\'' =>
                {
                    type_tokens.extend([TokenTree::Punct(quote.clone()), lifetime.clone().into()]);
                }
                [TokenTree::Ident(keyword), TokenTree::Ident(name), ..]
                    if keyword.to_string() == "const" =>
                {
                    type_tokens.push(name.clone().into());
                }
                [TokenTree::Ident(name), ..] => {
                    type_tokens.push(name.clone().into());
                    generics.type_params.push(name.clone());
                }
                _ => return Err("unexpected generic parameter"),
            }
            if is_punct(tokens.get(*at), ',') {
                impl_tokens.push(punct(','));
                type_tokens.push(punct(','));
                *at += 1;
            }
        }
        impl_tokens.push(punct('>'));
        type_tokens.push(punct('>'));
        generics.impl_generics = impl_tokens.into_iter().collect();
        generics.type_generics = type_tokens.into_iter().collect();
        Ok(generics)
    }
}

/// The where-predicates up to the body (a brace group) or the closing `;`.
fn take_predicates(tokens: &[TokenTree], at: &mut usize, out: &mut Vec<TokenTree>) {
    while let Some(token) = tokens.get(*at) {
        match token {
            TokenTree::Group(group) if group.delimiter() == Delimiter::Brace => break,
            TokenTree::Punct(p) if p.as_char() == ';' => break,
            _ => out.push(token.clone()),
        }
        *at += 1;
    }
}

/// The type of every field, split at the commas outside angle brackets.
fn field_types(body: TokenStream, named: bool) -> Vec<Vec<TokenTree>> {
    let mut types = Vec::new();
    let mut tokens = body.into_iter().peekable();
    loop {
        // Attributes, visibility and (for named fields) `name :`.
        loop {
            match tokens.peek() {
                Some(TokenTree::Punct(p)) if p.as_char() == '#' => {
                    tokens.next();
                    tokens.next();
                }
                Some(TokenTree::Ident(ident)) if ident.to_string() == "pub" => {
                    tokens.next();
                    if is_restriction(tokens.peek()) {
                        tokens.next();
                    }
                }
                _ => break,
            }
        }
        if named {
            tokens.next();
            tokens.next();
        }
        let mut ty = Vec::new();
        let mut depth = 0usize;
        let mut previous_minus = false;
        for token in tokens.by_ref() {
            if let TokenTree::Punct(p) = &token {
                match p.as_char() {
                    ',' if depth == 0 => break,
                    '<' => depth += 1,
                    '>' if !previous_minus => depth = depth.saturating_sub(1),
                    _ => {}
                }
                previous_minus = p.as_char() == '-';
            } else {
                previous_minus = false;
            }
            ty.push(token);
        }
        if ty.is_empty() {
            return types;
        }
        types.push(ty);
    }
}

/// `(crate)`, `(self)`, `(super)` or `(in path)` after `pub`; `pub ()` in a
/// tuple struct is a public field of type `()`.
fn is_restriction(token: Option<&TokenTree>) -> bool {
    let Some(TokenTree::Group(group)) = token else {
        return false;
    };
    group.delimiter() == Delimiter::Parenthesis
        && matches!(group.stream().into_iter().next(), Some(TokenTree::Ident(ident))
            if matches!(ident.to_string().as_str(), "crate" | "self" | "super" | "in"))
}

fn is_punct(token: Option<&TokenTree>, ch: char) -> bool {
    matches!(token, Some(TokenTree::Punct(p)) if p.as_char() == ch)
}

fn is_ident(token: Option<&TokenTree>, name: &str) -> bool {
    matches!(token, Some(TokenTree::Ident(ident)) if ident.to_string() == name)
}

fn punct(ch: char) -> TokenTree {
    TokenTree::Punct(Punct::new(ch, Spacing::Alone))
}

fn group(delimiter: Delimiter, stream: TokenStream) -> TokenTree {
    TokenTree::Group(Group::new(delimiter, stream))
}
