#!/usr/bin/env python3
"""Writes the expansion and check-time benchmarks' crate: 2000 structs
deriving Zeroable (or, with --derive Pod, 2000 structs deriving Pod).

About 10 800 fields in all; 39% of the structs are generic (type, lifetime
and const parameters, bounds, defaults, where clauses), the rest plain;
named and tuple structs, with attributes, visibilities and field types from
primitives to nested paths. The same seed gives the same crate, so every
derive under comparison expands exactly the same input.

usage: gen_crate.py [--features LIST] [--no-derive] [--structs N]
                    [--derive Pod] OUT_DIR DERIVE_PACKAGE DERIVE_PATH
                    TRELMO_PATH
--features LIST turns on the derive package's features (comma-separated);
--no-derive writes the same structs without the derive, and without using
the derive package, for the cost of the crate alone; --structs N writes the
first N of them (the profile benchmark runs under valgrind).

--derive Pod writes the structs that Pod's padding checks apply to: every
one `#[repr(C)]` and without generic parameters (Pod refuses those), one in
five a tuple struct, 1 to 9 fields of Pod types (primitives, arrays,
wrappers, zero-sized ones) in an order with no padding (by alignment,
largest first, a byte array filling the end), and some `packed(2)` or
`align(N)`. Each derives `Clone` and `Copy` and implements `Zeroable` by
hand, with or without the derive, so that only Pod's expansion differs.
"""

import os
import random
import re
import sys

STRUCTS = 2000
GENERIC_SHARE = 0.39
SEED = 10

PLAIN_TYPES = [
    "u8", "u16", "u32", "u64", "u128", "i8", "i16", "i32", "i64", "isize",
    "usize", "f32", "f64", "bool", "char", "()", "[u8; 4]", "[u32; 8]",
    "[[f32; 4]; 4]", "[u16; 3]", "Option<core::num::NonZeroU32>",
    "core::num::Wrapping<u64>", "core::marker::PhantomData<String>",
    "*const u8", "*mut [u16]", "core::mem::ManuallyDrop<i32>",
    "::core::mem::MaybeUninit<[u64; 2]>", "Option<&'static u8>",
    "Option<fn(u32) -> u64>", "core::num::Saturating<i16>",
]


def generic_types(params):
    """Field types that use the struct's own parameters."""
    types = []
    for kind, name in params:
        if kind == "type":
            types += [name, f"[{name}; 2]", f"core::mem::ManuallyDrop<{name}>",
                      f"core::marker::PhantomData<{name}>",
                      f"core::num::Wrapping<{name}>"]
        elif kind == "lifetime":
            types += [f"Option<&{name} u32>",
                      f"core::marker::PhantomData<&{name} ()>"]
        else:
            types += [f"[u8; {name}]", f"[i32; {name}]"]
    return types


def generics(rng):
    """A parameter list, its parameters and an optional where clause."""
    params = []
    written = []
    if rng.random() < 0.3:
        params.append(("lifetime", "'a"))
        written.append("'a")
    for name in rng.sample(["T", "U", "V", "Elem"], rng.choice([1, 1, 2, 2, 3])):
        params.append(("type", name))
        bound = rng.choice(["", "", ": Copy", ": Copy + 'static",
                            ": core::fmt::Debug", ": Clone + Default"])
        default = " = u32" if rng.random() < 0.1 else ""
        written.append(f"{name}{bound}{default}")
    if rng.random() < 0.3:
        params.append(("const", "N"))
        written.append("const N: usize")
    # Defaults must come last among the type parameters: move those to the end.
    written.sort(key=lambda p: (" = " in p) and not p.startswith("const"))
    where = ""
    types = [name for kind, name in params if kind == "type"]
    if rng.random() < 0.4:
        preds = [f"{t}: {rng.choice(['Copy', 'Sized', 'PartialEq'])}"
                 for t in types[: rng.randint(1, len(types))]]
        where = "where " + ", ".join(preds)
    return "<" + ", ".join(written) + ">", params, where


# Pod field types with their size and alignment on 64-bit targets.
POD_TYPES = [
    ("u8", 1, 1), ("u16", 2, 2), ("u32", 4, 4), ("u64", 8, 8),
    ("u128", 16, 16), ("i8", 1, 1), ("i16", 2, 2), ("i32", 4, 4),
    ("i64", 8, 8), ("isize", 8, 8), ("usize", 8, 8), ("f32", 4, 4),
    ("f64", 8, 8), ("[u8; 4]", 4, 1), ("[u32; 8]", 32, 4),
    ("[[f32; 4]; 4]", 64, 4), ("[u16; 3]", 6, 2), ("()", 0, 1),
    ("core::num::Wrapping<u64>", 8, 8), ("core::mem::ManuallyDrop<i32>", 4, 4),
    ("::core::num::Saturating<i16>", 2, 2),
    ("core::marker::PhantomData<String>", 0, 1),
]


def pod_struct_source(rng, index, derive):
    """A padding-free `#[repr(C)]` struct deriving Pod."""
    name = f"S{index}"
    chosen = [rng.choice(POD_TYPES) for _ in range(rng.randint(1, 9))]
    repr_hint = rng.choice(["C"] * 6 + ["C, packed(2)", "C, align(8)"])
    # Largest alignment first leaves no gap between fields; the end is
    # filled up to the struct's alignment.
    chosen.sort(key=lambda t: -t[2])
    align = max(t[2] for t in chosen)
    if "packed(2)" in repr_hint:
        align = min(align, 2)
    if "align(8)" in repr_hint:
        align = max(align, 8)
    size = sum(t[1] for t in chosen)
    if size % align:
        chosen.append((f"[u8; {align - size % align}]", 0, 1))
    types = [t[0] for t in chosen]
    derives = "Clone, Copy, Pod" if derive else "Clone, Copy"
    attrs = f"#[derive({derives})]\n#[repr({repr_hint})]\n"
    if rng.random() < 0.3:
        attrs = "/// A generated struct.\n" + attrs
    vis = rng.choice(["", "pub ", "pub(crate) "])
    if rng.random() < 0.2:
        fields = ", ".join(f"{rng.choice(['', 'pub '])}{t}" for t in types)
        text = f"{attrs}{vis}struct {name}({fields});"
    else:
        body = "\n".join(
            f"    {rng.choice(['', 'pub '])}f{i}: {t}," for i, t in enumerate(types))
        text = f"{attrs}{vis}struct {name} {{\n{body}\n}}"
    # SAFETY of the generated impl: every field type is Zeroable.
    text += f"\nunsafe impl trelmo::Zeroable for {name} {{}}"
    return text, len(types), False


def struct_source(rng, index, derive):
    name = f"S{index}"
    is_generic = rng.random() < GENERIC_SHARE
    params, where, gen = [], "", ""
    if is_generic:
        gen, params, where = generics(rng)
    pool = PLAIN_TYPES + generic_types(params) * 3
    count = rng.randint(1, 9)
    types = [rng.choice(pool) for _ in range(count)]
    if is_generic:
        # Every parameter is used, so the struct compiles.
        own = generic_types(params)
        for kind, pname in params:
            used = re.compile(r"(?<![\w'])" + re.escape(pname) + r"\b")
            if not any(used.search(t) for t in types):
                types.append(next(t for t in own if pname in t))
    attrs = rng.choice(["", "#[repr(C)]\n", "/// A generated struct.\n"])
    if derive:
        attrs += "#[derive(Zeroable)]\n"
    vis = rng.choice(["", "pub ", "pub(crate) "])
    lines = []
    if rng.random() < 0.2:
        fields = ", ".join(f"{rng.choice(['', 'pub '])}{t}" for t in types)
        tail = f" {where}" if where else ""
        lines.append(f"{attrs}{vis}struct {name}{gen}({fields}){tail};")
    else:
        body = "\n".join(
            f"    {rng.choice(['', 'pub ', '#[allow(unused)] '])}f{i}: {t},"
            for i, t in enumerate(types))
        head = f" {where}" if where else ""
        lines.append(f"{attrs}{vis}struct {name}{gen}{head} {{\n{body}\n}}")
    return "\n".join(lines), len(types), is_generic


def main():
    args = sys.argv[1:]
    features, derive, structs, trait = "", True, STRUCTS, "Zeroable"
    while args and args[0].startswith("--"):
        flag = args.pop(0)
        if flag == "--features" and args:
            features = args.pop(0)
        elif flag == "--no-derive":
            derive = False
        elif flag == "--structs" and args:
            structs = int(args.pop(0))
        elif flag == "--derive" and args and args[0] in ("Zeroable", "Pod"):
            trait = args.pop(0)
        else:
            sys.exit(f"gen_crate.py: unknown flag {flag}")
    out_dir, package, derive_path, trelmo_path = args[:4]
    feature_list = ", ".join(f'"{f}"' for f in features.split(",") if f)
    feature_field = f", features = [{feature_list}]" if feature_list else ""
    rng = random.Random(SEED)
    os.makedirs(os.path.join(out_dir, "src"), exist_ok=True)
    sources, fields, generic = [], 0, 0
    for index in range(structs):
        make = pod_struct_source if trait == "Pod" else struct_source
        text, count, is_generic = make(rng, index, derive)
        sources.append(text)
        fields += count
        generic += is_generic
    with open(os.path.join(out_dir, "src", "lib.rs"), "w") as f:
        f.write("// Generated by benches/gen_crate.py: "
                f"{structs} structs, {fields} fields, {generic} generic.\n")
        f.write("#![allow(dead_code, clippy::all)]\n")
        if derive:
            f.write(f"use derive::{trait};\n")
        f.write("\n")
        f.write("\n\n".join(sources))
        f.write("\n")
    with open(os.path.join(out_dir, "Cargo.toml"), "w") as f:
        f.write(f"""[package]
name = "zeroable-expansion-bench"
version = "0.1.0"
edition = "2021"
publish = false

[lib]
path = "src/lib.rs"

[dependencies]
derive = {{ package = "{package}", path = "{derive_path}"{feature_field} }}
trelmo = {{ path = "{trelmo_path}" }}

[workspace]
""")
    print(f"{structs} structs, {fields} fields, {generic} generic "
          f"({100 * generic / structs:.0f}%)")


if __name__ == "__main__":
    main()
