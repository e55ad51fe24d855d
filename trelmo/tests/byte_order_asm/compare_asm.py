#!/usr/bin/env python3
"""Checks that each `trelmo_NAME` function of an ELF assembly file (as rustc
writes it for Linux and the BSDs) has the same code as `std_NAME`.

Two functions have the same code when their instructions are the same once
local label names are numbered in order of appearance, or when one is an
alias of the other: LLVM merges identical functions into an alias
(`a = b`, `.set a, b`) or a thunk that only jumps to the other. Each
`std_OP_TYPE_be` must differ from `std_OP_TYPE_le` (every type is wider than
a byte): that shows the comparison sees the byte order at all.

Usage: compare_asm.py PAIRS FILE.s, where PAIRS is the number of pairs the
file must hold.
"""

import re
import sys

SYMBOL = r"[A-Za-z_][\w.$]*"
ALIAS = re.compile(rf"^({SYMBOL})\s*=\s*({SYMBOL})$|^\.set\s+({SYMBOL})\s*,\s*({SYMBOL})$")
LABEL = re.compile(rf"^({SYMBOL}):$")
LOCAL = re.compile(r"\.L\w+")


def read_functions(path):
    """The body of each global function, and the aliases between them."""
    bodies, aliases = {}, {}
    current = None
    with open(path) as lines:
        for line in lines:
            # Comments: `#` on x86, `//` on AArch64.
            text = line.split("#", 1)[0].split("//", 1)[0].strip()
            if not text:
                continue
            alias = ALIAS.match(text)
            if alias:
                name, target = alias.group(1) or alias.group(3), alias.group(2) or alias.group(4)
                aliases[name] = target
                continue
            label = LABEL.match(line.rstrip())
            if label and not label.group(1).startswith("."):
                current = label.group(1)
                bodies[current] = []
                continue
            if current is None:
                continue
            if text.startswith(".Lfunc_end") or text.startswith(".size"):
                current = None
            elif text.startswith(".") and not text.endswith(":"):
                continue
            else:
                bodies[current].append(re.sub(r"\s+", " ", text))
    return bodies, aliases


def numbered(body):
    """The body with its local labels renamed in order of appearance."""
    names = {}
    return [LOCAL.sub(lambda m: names.setdefault(m.group(0), f".L{len(names)}"), i) for i in body]


def resolve(name, bodies, aliases):
    """The function whose code `name` runs, through aliases and thunks."""
    seen = set()
    while name not in seen:
        seen.add(name)
        if name in aliases:
            name = aliases[name]
            continue
        body = bodies.get(name)
        if body is not None and len(body) == 1:
            jump = re.fullmatch(rf"(?:jmp[lq]?|b) ({SYMBOL})(@PLT)?", body[0])
            if jump and (jump.group(1) in bodies or jump.group(1) in aliases):
                name = jump.group(1)
                continue
        return name
    return name


def main():
    expected, path = int(sys.argv[1]), sys.argv[2]
    bodies, aliases = read_functions(path)
    names = set(bodies) | set(aliases)

    def code(name):
        function = resolve(name, bodies, aliases)
        if function not in bodies or not bodies[function]:
            sys.exit(f"{path}: no code for `{name}`")
        return function, numbered(bodies[function])

    failures = []
    pairs = sorted(n[len("trelmo_"):] for n in names if n.startswith("trelmo_"))
    merged = 0
    for pair in pairs:
        ours, theirs = code("trelmo_" + pair), code("std_" + pair)
        if ours[0] == theirs[0]:
            merged += 1
        elif ours[1] != theirs[1]:
            failures.append(f"`trelmo_{pair}` and `std_{pair}` differ:\n"
                            f"  trelmo_{pair}: {'; '.join(ours[1])}\n"
                            f"  std_{pair}: {'; '.join(theirs[1])}")
    orders = [p[: -len("_be")] for p in pairs if p.endswith("_be")]
    for both in orders:
        if code(f"std_{both}_be")[1] == code(f"std_{both}_le")[1]:
            failures.append(f"`std_{both}_be` and `std_{both}_le` have the same code: "
                            "the comparison cannot see the byte order")
    if len(pairs) != expected:
        failures.append(f"{len(pairs)} pairs of functions, where {expected} were expected")
    if failures:
        sys.exit("\n".join(failures))
    print(f"{len(pairs)} pairs with the same code ({merged} merged by LLVM, "
          f"{len(pairs) - merged} compared instruction by instruction); "
          f"{len(orders)} big-endian and little-endian pairs differ")


if __name__ == "__main__":
    main()
