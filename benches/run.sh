#!/usr/bin/env bash
# Runs every benchmark and prints each figure with its ratio to the syn-based
# baseline measured in the same run:
#   1. cold build of trelmo-derive (dev and release on 2 CPUs, dev on all),
#      and dev on 2 CPUs with a warm ccache and sccache against none
#   2. rustc's macro-expansion pass over 2000 derived structs, and where
#      its instructions go (callgrind, 300 structs)
#   3. `cargo check` of those structs: no derive, the syn baseline, ours,
#      ours with compact checks; time, time the derive adds, peak memory
#   4. the C++ core alone (Google Benchmark): time and allocations per call,
#      and the growth series with their fitted complexity
# Installs what it needs with apt-get when missing (hyperfine is not needed:
# /usr/bin/time and interleaved rounds pair the runs).
#
# usage: benches/run.sh [ROUNDS]   (default 5)
# Environment: BENCH_BUILD_DIR (default build/bench), BENCH_TARGET_DIR
# (default target/bench), CARGO_REGISTRY_DIR (default /usr/share/cargo/registry).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
build=${BENCH_BUILD_DIR:-build/bench}

missing=()
[ -x /usr/bin/time ] || missing+=(time)
command -v python3 >/dev/null || missing+=(python3)
command -v taskset >/dev/null || missing+=(util-linux)
[ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
command -v ccache >/dev/null || missing+=(ccache)
command -v sccache >/dev/null || missing+=(sccache)
command -v valgrind >/dev/null || missing+=(valgrind)
[ -d "${CARGO_REGISTRY_DIR:-/usr/share/cargo/registry}" ] ||
  missing+=(librust-syn-dev librust-quote-dev librust-proc-macro2-dev)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
scripts/setup.sh

printf '\n=== cold build\n'
benches/cold_build.sh "$rounds"
benches/cold_build_cache.sh "$rounds"
printf '\n=== macro expansion\n'
benches/expansion.sh "$rounds"
benches/expansion_profile.sh
printf '\n=== cargo check\n'
benches/check_time.sh "$rounds"

printf '\n=== C++ core (Google Benchmark)\n'
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= -DTRELMO_BENCH=ON -DTRELMO_TESTS=OFF >/dev/null
ninja -C "$build" core_bench >/dev/null
"$build/core_bench" --benchmark_repetitions=1
