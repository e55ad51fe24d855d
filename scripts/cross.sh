#!/usr/bin/env bash
# Builds the C++ core, its unit tests and trelmo-expand for other machines,
# linked statically, and runs them there: Windows x64 (MinGW-w64, under
# Wine), Linux on ARM64 (under qemu's user-mode emulator) and Linux on
# 32-bit x86 (on this x86-64 kernel, or under qemu where the kernel runs no
# 32-bit programs). On each, the unit tests must pass, goldens included, and
# trelmo-expand must print for every golden input what it prints on this
# machine, with the same exit status: the derives' output does not depend on
# the ABI, the C++ runtime or the operating system.
#
#   scripts/cross.sh [TARGET...]   (default: windows-x64 linux-aarch64 linux-i686)
#
# Installs what it needs with `scripts/setup.sh --cross`. Each target builds
# in build/cross/TARGET with the toolchain file cmake/toolchains/TARGET.cmake
# and GoogleTest built from Debian's sources for it; one Wine prefix per run
# (build/cross/wine) is made while the targets build. Each step prints one
# line; its whole output is in build/cross/logs/NN-name.log, shown when it
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(windows-x64 linux-aarch64 linux-i686)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
  if [ ! -f "cmake/toolchains/$target.cmake" ]; then
    echo "unknown target $target; the targets are: ${all_targets[*]}" >&2
    exit 2
  fi
done

jobs=$(nproc 2>/dev/null || echo 2)
cross=build/cross
logs=$cross/logs
mkdir -p "$logs"
rm -f "$logs"/*.log

# shellcheck source=scripts/lib/step.sh
source scripts/lib/step.sh

step "set-up (installs the cross compilers, Wine and qemu if missing)" \
  scripts/setup.sh --cross

# Wine: a prefix of its own, made anew once per run, silent, and without the
# .NET and HTML engines that it would offer to download.
export WINEPREFIX=$PWD/$cross/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_boot=""
case " ${targets[*]} " in
  *" windows-x64 "*)
    rm -rf "$WINEPREFIX"
    trap 'wineserver -k 2>/dev/null || true' EXIT
    rm -f "$cross/wineboot.status"
    (
      status=0
      wineboot --init >"$cross/wineboot.log" 2>&1 || status=$?
      echo "$status" >"$cross/wineboot.status"
    ) &
    wine_boot=$!
    ;;
esac

# configure_and_build SOURCE DIR TOOLCHAIN [CMAKE_ARGS...] -- [NINJA_TARGETS...]
configure_and_build() {
  local source=$1 dir=$2 toolchain=$3
  shift 3
  local cmake_args=()
  while [ "$1" != -- ]; do
    cmake_args+=("$1")
    shift
  done
  shift
  local toolchain_arg=()
  [ -z "$toolchain" ] || toolchain_arg=(-DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain")
  cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "${toolchain_arg[@]}" "${cmake_args[@]}"
  ninja -C "$dir" -j "$jobs" "$@"
}

# What trelmo-expand prints on this machine, to compare the others with.
step "trelmo-expand for this machine" configure_and_build . "$cross/native" "" -DTRELMO_TESTS=OFF -- trelmo-expand
goldens=$(git ls-files 'tests/golden/*.rs')

# expand_goldens RUNNER... : trelmo-expand's output and exit status for every
# golden input, each golden's under its header's derive and options.
expand_goldens() {
  local file header words status
  for file in $goldens; do
    header=$(head -n 1 "$file")
    words=${header#// derive: }
    local args=(--spans)
    case " $words " in *" compact-checks "*) args+=(--compact-checks) ;; esac
    status=0
    printf '=== %s\n' "$file"
    # Windows writes text with CRLF line ends; the tokens are what counts.
    "$@" "${args[@]}" "${words%% *}" "$file" | tr -d '\r' || status=$?
    printf '=== exit status %s\n' "$status"
  done
}

# run_target TARGET: builds it and runs its tests and trelmo-expand.
run_target() {
  local target=$1
  local dir=$cross/$target
  local toolchain=cmake/toolchains/$target.cmake
  local exe=""
  [ "$target" != windows-x64 ] || exe=.exe
  configure_and_build /usr/src/googletest "$dir/googletest" "$toolchain" \
    -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$PWD/$dir/gtest" -- install
  configure_and_build . "$dir/core" "$toolchain" \
    -DGTest_DIR="$PWD/$dir/gtest/lib/cmake/GTest" -- core_tests trelmo-expand
  local tests=$dir/core/core_tests$exe
  local expand=$dir/core/trelmo-expand$exe
  local runner=()
  case $target in
    windows-x64)
      # The prefix is made by the run's first job, not this one's parent.
      tail --pid="$wine_boot" -f /dev/null
      [ "$(cat "$cross/wineboot.status")" = 0 ] || {
        cat "$cross/wineboot.log"
        return 1
      }
      runner=(wine)
      ;;
    linux-aarch64) runner=(qemu-aarch64-static) ;;
    linux-i686)
      # An x86-64 kernel built without 32-bit support refuses the program.
      "$tests" --gtest_list_tests >/dev/null 2>&1 || runner=(qemu-i386-static)
      ;;
  esac
  echo "running under: ${runner[*]:-this kernel}"
  "${runner[@]}" "$tests" | tr -d '\r' | tee "$dir/tests.out"
  grep -q '^\[  PASSED  \] [0-9]* tests\.$' "$dir/tests.out"
  expand_goldens "$cross/native/trelmo-expand" >"$dir/expand-native.out"
  expand_goldens "${runner[@]}" "$expand" >"$dir/expand.out"
  diff -u "$dir/expand-native.out" "$dir/expand.out"
}

for target in "${targets[@]}"; do
  step "$target: the core's unit tests, trelmo-expand on the goldens" \
    run_target "$target"
done
# What ran: each target's unit tests and its goldens through trelmo-expand.
tests=0
for target in "${targets[@]}"; do
  count=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\.$/\1/p' "$cross/$target/tests.out")
  tests=$((tests + count + $(printf '%s\n' $goldens | wc -l)))
done
echo "the core runs alike on: ${targets[*]}"
echo "tests: $tests passed, 0 failed"
