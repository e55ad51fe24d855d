#!/usr/bin/env bash
# Remakes the fuzz targets' seed corpus (tests/fuzz/corpus/) from the test
# fixtures, and the token-tree target's dictionary. Every struct, enum and
# union of the golden inputs and the end-to-end tests becomes a candidate;
# libFuzzer's set-cover merge keeps a few that reach every edge they reach.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${TRELMO_FUZZ_BUILD_DIR:-build/fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTRELMO_FUZZ=ON \
  -DTRELMO_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" source_fuzzer token_tree_fuzzer wire_fuzzer fuzz_seeds

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/source" "$work/token_tree" "$work/wire"
mapfile -t fixtures < <(find tests/golden trelmo/tests -name '*.rs' | LC_ALL=C sort)
"$build/fuzz_seeds" seeds "$work" "${fixtures[@]}"

for target in source token_tree wire; do
  rm -rf "tests/fuzz/corpus/$target"
  mkdir -p "tests/fuzz/corpus/$target"
  "$build/${target}_fuzzer" -set_cover_merge=1 -use_counters=0 \
    "tests/fuzz/corpus/$target" "$work/$target" \
    >"$work/$target.log" 2>&1 || { cat "$work/$target.log"; exit 1; }
  echo "$target: $(find "tests/fuzz/corpus/$target" -type f | wc -l) seeds"
done

{
  echo "# Pieces of declarations as token-tree programs (tests/fuzz/token_tree.h),"
  echo "# made by scripts/fuzz_corpus.sh; do not edit by hand."
  "$build/fuzz_seeds" dict
} >tests/fuzz/token_tree.dict
