//! `#[derive(Zeroable)]` for structs, written the usual way: parse the item
//! into a `DeriveInput`, bound every type parameter, and emit one field-trait
//! assertion per field followed by the impl.

use proc_macro::TokenStream;
use quote::quote;
use syn::{parse_macro_input, parse_quote, Data, DeriveInput, GenericParam, Type};

#[proc_macro_derive(Zeroable, attributes(trelmo, zeroable))]
pub fn derive_zeroable(input: TokenStream) -> TokenStream {
    let mut input = parse_macro_input!(input as DeriveInput);
    let fields: Vec<&Type> = match &input.data {
        Data::Struct(data) => data.fields.iter().map(|field| &field.ty).collect(),
        Data::Union(_) => Vec::new(),
        Data::Enum(_) => {
            return syn::Error::new_spanned(&input.ident, "structs only")
                .to_compile_error()
                .into()
        }
    };
    let params: Vec<_> = input
        .generics
        .params
        .iter()
        .filter_map(|param| match param {
            GenericParam::Type(param) => Some(param.ident.clone()),
            _ => None,
        })
        .collect();
    let where_clause = input.generics.make_where_clause();
    for param in params {
        where_clause
            .predicates
            .push(parse_quote!(#param: ::trelmo::Zeroable));
    }
    let name = &input.ident;
    let (impl_generics, type_generics, where_clause) = input.generics.split_for_impl();
    // A generic check function takes the type, so that every parameter is
    // used, and allows bounds both inline and in the where clause.
    let signature = if input.generics.params.is_empty() {
        quote! {
            #[allow(clippy::missing_const_for_fn)]
            #[doc(hidden)]
            fn check() #where_clause
        }
    } else {
        quote! {
            #[allow(clippy::missing_const_for_fn, clippy::multiple_bound_locations)]
            #[doc(hidden)]
            fn check #impl_generics (_: &#name #type_generics) #where_clause
        }
    };
    let asserts = fields.iter().map(|ty| {
        quote! {
            const _: fn() = || {
                #signature {
                    fn assert_impl<T: ::trelmo::Zeroable>() {}
                    assert_impl::<#ty>();
                }
            };
        }
    });
    quote! {
        #(#asserts)*
        #[automatically_derived]
        unsafe impl #impl_generics ::trelmo::Zeroable for #name #type_generics #where_clause {}
    }
    .into()
}
