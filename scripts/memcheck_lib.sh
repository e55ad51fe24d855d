#!/usr/bin/env bash
# Runs the trait library's run-time tests (casts, checked casts, the core
# types' impls, zero fills, owning casts, zeroed allocations, wrapped
# owners) and its doc tests under the nightly compiler's AddressSanitizer,
# then the same test binaries under valgrind's memcheck. Any report fails the
# run, leaks included: these tests free everything they allocate. CI runs it
# after scripts/sanitize_rust.sh.
#
# The sanitized build has its own target directory and an explicit --target,
# so that build scripts and proc macros (the derives' C++ core among them)
# are built for the host without instrumentation. Valgrind runs the stable
# compiler's test binaries directly; it cannot follow rustdoc into the doc
# tests, which only the sanitized run covers.
set -euo pipefail
cd "$(dirname "$0")/.."

tests=(casting checked traits infallible_casts zero_fill owning_casts zeroed_allocation
  transparent_wrapper_alloc)
test_args=()
for test in "${tests[@]}"; do
  test_args+=(--test "$test")
done
# Many tests panic on purpose; backtraces of those only cost time.
export RUST_BACKTRACE=0

echo "=== trait library tests under AddressSanitizer (nightly)"
host=$(rustc +nightly -vV | sed -n 's/^host: //p')
asan=(cargo +nightly test -q -p trelmo --features alloc,derive --target "$host"
  --target-dir target/memcheck-asan)
export RUSTFLAGS="-Zsanitizer=address" RUSTDOCFLAGS="-Zsanitizer=address"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
"${asan[@]}" "${test_args[@]}"
"${asan[@]}" --doc
unset RUSTFLAGS RUSTDOCFLAGS ASAN_OPTIONS

echo "=== trait library tests under valgrind memcheck"
if ! command -v valgrind >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q valgrind
fi
binaries=$(cargo test -q -p trelmo --features alloc --target-dir target/memcheck-valgrind \
  --no-run --message-format=json "${test_args[@]}" |
  sed -n 's/.*"executable":"\([^"]*\)".*/\1/p')
for binary in $binaries; do
  echo "--- $(basename "$binary")"
  valgrind -q --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect "$binary" -q
done
echo "trait library memory checks passed"
