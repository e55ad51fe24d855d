#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test trelmo: a C++
# toolchain (g++ and clang++), CMake, Ninja, GoogleTest and Python (for the
# assembly check). The Rust toolchain is expected to be installed already
# (rustup or the distribution's cargo).
#
#   scripts/setup.sh [--cross]
#
# --cross adds what scripts/cross.sh needs to build the core for other
# machines and run it there: MinGW-w64 and Wine (Windows x64), the ARM64 and
# i686 Linux cross compilers, qemu's user-mode emulators and GoogleTest's
# sources. It is about 350 MB to download, so only CI and those who run the
# cross tests ask for it.
set -euo pipefail

cross=false
for arg in "$@"; do
  case $arg in
    --cross) cross=true ;;
    *)
      echo "usage: scripts/setup.sh [--cross]" >&2
      exit 2
      ;;
  esac
done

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

# Recommends stay out of the cross set: Wine's alone are fonts, media
# codecs and a 32-bit loader that console programs do not need.
cross_missing=()
if $cross; then
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || cross_missing+=(g++-mingw-w64-x86-64-posix)
  command -v wine >/dev/null || cross_missing+=(wine)
  [ -x /usr/lib/wine/wine64 ] || cross_missing+=(wine64)
  command -v aarch64-linux-gnu-g++ >/dev/null || cross_missing+=(g++-aarch64-linux-gnu)
  command -v i686-linux-gnu-g++ >/dev/null || cross_missing+=(g++-i686-linux-gnu)
  command -v qemu-aarch64-static >/dev/null || cross_missing+=(qemu-user-static)
  [ -f /usr/src/googletest/CMakeLists.txt ] || cross_missing+=(googletest)
fi

if [ ${#missing[@]} -gt 0 ] || [ ${#cross_missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
  fi
  if [ ${#cross_missing[@]} -gt 0 ]; then
    echo "installing: ${cross_missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
      "${cross_missing[@]}"
  fi
fi
command -v cargo >/dev/null || { echo "cargo not found: install Rust first" >&2; exit 1; }
