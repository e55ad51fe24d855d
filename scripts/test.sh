#!/usr/bin/env bash
# Builds everything and runs every test: the C++ unit tests with g++ and with
# clang++ (the latter under AddressSanitizer and UndefinedBehaviorSanitizer),
# then the Rust crates' tests, doc tests, compile-fail fixtures and lints
# (the derives' tests once with their compact checks, once without).
#
# Each step prints one line: its name, its time and its result. Its whole
# output goes to build/logs/NN-name.log, and is shown when the step fails;
# the first failing step ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
logs=build/logs
mkdir -p "$logs"
rm -f "$logs"/*.log
# shellcheck source=scripts/lib/step.sh
source scripts/lib/step.sh

cxx_build() {
  local dir=$1 cxx=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" "$@"
  ninja -C "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

cxx_format() {
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

# Compilers read sources in the system's code page where nothing says
# otherwise (MSVC's `cl` among them): the core stays ASCII.
cxx_ascii() {
  local files
  files=$(git ls-files 'derive/src/*.cpp' 'derive/src/*.h' 'derive/src/*.def')
  if LC_ALL=C grep -nP '[^\x00-\x7F]' $files; then
    echo "the core's sources above are not ASCII"
    return 1
  fi
}

# However the build script groups the sources (by the number of jobs), no
# two may clash: one unit of all of them shows every clash; CMake builds
# each source on its own, which shows a missing include.
cxx_one_unit() {
  local core_sources
  core_sources=$(for dir in $(sed -n '/^const SOURCE_DIRS/,/];/p' derive/build.rs |
    grep -o '"[a-z]*"' | tr -d '"'); do ls derive/src/$dir/*.cpp; done)
  printf '#include "%s"\n' $core_sources | sed 's|derive/src/||' |
    g++ -std=c++17 -fsyntax-only -Wall -Wextra -Wshadow -Wconversion -Wpedantic \
      -Werror -Iderive/src -x c++ -
}

strict_user_crate() (
  cd trelmo/tests/strict_user
  export CARGO_TARGET_DIR="$OLDPWD/target/strict-user"
  cargo build -q
  cargo clippy -q -- -D warnings
  RUSTDOCFLAGS="-D warnings" cargo doc -q --no-deps
)

step "set-up (installs what is missing)" scripts/setup.sh
step "C++ format" cxx_format
step "C++ core sources are ASCII" cxx_ascii
step "C++ core in one unit, as the build script may group it" cxx_one_unit
step "C++ core and unit tests with g++" cxx_build build/gcc g++
step "C++ core and unit tests with clang++, ASan + UBSan" \
  cxx_build build/clang-sanitize clang++ -DTRELMO_SANITIZE=ON
step "Rust format" cargo fmt --all --check
step "Rust lints" cargo clippy --workspace --all-targets --all-features -q -- -D warnings
# Every feature, so the derives emit compact checks: the end-to-end tests
# and fixtures must pass, with the same expected errors, in both modes.
step "Rust tests, compact checks (unit, end to end, fixtures, doc tests)" \
  cargo test --workspace --all-features -q
step "Rust tests of the trait library, default checks" cargo test -p trelmo --features derive -q
step "Rust tests of the trait library, no derives" cargo test -p trelmo -q
step "Rust docs" env RUSTDOCFLAGS="-D warnings" cargo doc --workspace --all-features --no-deps -q
step "a strict user crate (warnings and missing docs denied, clippy, rustdoc)" strict_user_crate
step "the README's first example, in a crate of its own" scripts/readme_example.sh
# The demo checks itself: it fails when a file does not read back as written
# or a corrupted one is accepted.
step "the demo, reading back its file and refusing corrupted ones" scripts/demo.sh
step "byte-order numbers compile to the standard conversions (assembly)" \
  scripts/check_byte_order_asm.sh
# What the runners counted, over every step.
passed=$(cat "$logs"/*.log | sed -n -e 's/^test result: ok\. \([0-9]*\) passed.*/\1/p' \
  -e 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' |
  awk '{ n += $1 } END { print n + 0 }')
echo "all tests passed (logs in $logs)"
echo "tests: $passed passed, 0 failed"
