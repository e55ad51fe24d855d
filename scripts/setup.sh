#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test trelmo: a C++
# toolchain (g++ and clang++), CMake, Ninja, GoogleTest and Python (for the
# assembly check). The Rust toolchain is expected to be installed already
# (rustup or the distribution's cargo).
set -euo pipefail

missing=()
command -v g++ >/dev/null || missing+=(g++)
command -v clang++ >/dev/null || missing+=(clang)
command -v cmake >/dev/null || missing+=(cmake)
command -v ninja >/dev/null || missing+=(ninja-build)
command -v clang-format >/dev/null || missing+=(clang-format)
command -v python3 >/dev/null || missing+=(python3)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
# clang's sanitizer and libFuzzer runtimes (a recommendation of clang only).
if command -v clang++ >/dev/null; then
  asan=$(clang++ -print-file-name=libclang_rt.asan-x86_64.so)
  [ -f "$asan" ] || missing+=("libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev")
else
  missing+=(libclang-rt-dev)
fi
[ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
command -v cargo >/dev/null || { echo "cargo not found: install Rust first" >&2; exit 1; }
