#!/usr/bin/env bash
# Builds everything and runs every test: the C++ unit tests with g++ and with
# clang++ (the latter under AddressSanitizer and UndefinedBehaviorSanitizer),
# then the Rust crates' tests, doc tests, compile-fail fixtures and lints
# (the derives' tests once with their compact checks, once without).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)

step() { printf '\n=== %s\n' "$*"; }

cxx_build() {
  local dir=$1 cxx=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" "$@" >/dev/null
  ninja -C "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

step "C++ format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

step "C++ core as the build script splits it: every source in one unit"
# However the build script groups the sources (by the number of jobs), no
# two may clash: one unit of all of them shows every clash; CMake below
# builds each source on its own, which shows a missing include.
core_sources=$(for dir in $(sed -n '/^const SOURCE_DIRS/,/];/p' derive/build.rs |
  grep -o '"[a-z]*"' | tr -d '"'); do ls derive/src/$dir/*.cpp; done)
printf '#include "%s"\n' $core_sources | sed 's|derive/src/||' |
  g++ -std=c++17 -fsyntax-only -Wall -Wextra -Wshadow -Wconversion -Wpedantic \
    -Werror -Iderive/src -x c++ -

step "C++ core with g++"
cxx_build build/gcc g++
step "C++ core with clang++, ASan + UBSan"
cxx_build build/clang-sanitize clang++ -DTRELMO_SANITIZE=ON

step "Rust: format and lints"
cargo fmt --all --check
cargo clippy --workspace --all-targets --all-features -q -- -D warnings

step "Rust: tests (unit, end to end, compile-fail, doc tests), compact checks"
# Every feature, so the derives emit compact checks: the end-to-end tests
# and fixtures must pass, with the same expected errors, in both modes.
cargo test --workspace --all-features -q
step "Rust: the trait library's tests, default checks and no derives"
cargo test -p trelmo --features derive -q
cargo test -p trelmo -q

step "Rust: docs"
RUSTDOCFLAGS="-D warnings" cargo doc --workspace --all-features --no-deps -q

step "Rust: a strict user crate (warnings and missing docs denied, clippy, rustdoc)"
(
  cd trelmo/tests/strict_user
  export CARGO_TARGET_DIR="$OLDPWD/target/strict-user"
  cargo build -q
  cargo clippy -q -- -D warnings
  RUSTDOCFLAGS="-D warnings" cargo doc -q --no-deps
)
echo "all tests passed"
