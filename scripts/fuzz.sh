#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for
# SECONDS (default 60) from the checked-in seed corpus, on a copy of it in a
# temporary directory so that the corpus in the tree never changes.
#
#   scripts/fuzz.sh [SECONDS]
#
# A crash, a leak, a sanitizer report, a failed output check or an input that
# runs longer than 10 seconds fails the run; its input is kept in
# build/fuzz/artifacts/ (reproduce with `build/fuzz/TARGET_fuzzer FILE`).
# Extra libFuzzer flags can be given in FUZZ_FLAGS (e.g. FUZZ_FLAGS=-fork=4).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${TRELMO_FUZZ_BUILD_DIR:-build/fuzz}
artifacts="$build/artifacts"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTRELMO_FUZZ=ON \
  -DTRELMO_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j "$jobs" source_fuzzer token_tree_fuzzer wire_fuzzer
mkdir -p "$artifacts"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=()
for target in source token_tree wire; do
  printf '\n=== fuzzing %s for %ss\n' "$target" "$seconds"
  cp -r "tests/fuzz/corpus/$target" "$work/$target"
  dict=()
  case $target in
    source) dict=(-dict=tests/fuzz/rust.dict) ;;
    token_tree) dict=(-dict=tests/fuzz/token_tree.dict) ;;
  esac
  log="$work/$target.log"
  # shellcheck disable=SC2086 # FUZZ_FLAGS is a list of flags
  if "$build/${target}_fuzzer" "$work/$target" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$artifacts/${target}-" \
    ${FUZZ_FLAGS:-} >"$log" 2>&1; then
    # The last status line (executions, coverage, corpus), in -fork mode
    # too, and what the run tried at most.
    grep -E '^#[0-9]+' "$log" | tail -n 1 || true
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^largest input' "$log" || true
    echo "corpus: $(find "$work/$target" -type f | wc -l) inputs"
  else
    tail -n 60 "$log"
    echo "FAILED: $target (inputs kept in $artifacts/)"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "fuzzing found nothing"
