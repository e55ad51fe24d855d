#!/usr/bin/env bash
# Shows that the byte-order numbers cost nothing: in a release build, each
# number's `get`, `set` and `new` compile to the same code as the standard
# library's `from_be_bytes`/`to_be_bytes` (or their `le` forms) on a byte
# array, for every type in both orders. The functions compared are in
# trelmo/tests/byte_order_asm; its compare_asm.py reads the assembly.
set -euo pipefail
cd "$(dirname "$0")/.."

crate=trelmo/tests/byte_order_asm
target="$PWD/target/byte-order-asm"
# The crate is compiled again every time (only it: trelmo stays built), so
# that the assembly read is the one this compiler makes of these sources.
rm -rf "$target"/release/.fingerprint/byte-order-asm-* "$target"/release/deps/byte_order_asm-*.s
(cd "$crate" && CARGO_TARGET_DIR="$target" cargo rustc --release -q --lib -- --emit asm)
# 10 types, 2 orders, 4 operations.
python3 "$crate/compare_asm.py" 80 "$target"/release/deps/byte_order_asm-*.s
