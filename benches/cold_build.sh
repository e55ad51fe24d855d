#!/usr/bin/env bash
# Cold build of trelmo-derive against two baseline derives, each from an
# empty target directory, measured with /usr/bin/time in interleaved rounds
# (ours, syn, plain, ours, ...) so that all three see the same machine load:
#   syn   benches/baselines/syn-derive: syn + quote + proc-macro2, the
#         system's packaged crates (Debian: librust-syn-dev and friends)
#   plain benches/baselines/plain-derive: proc_macro alone
# Ours is built with the machine's default C++ compiler and, where clang++
# is installed, once more with CXX=clang++ (`ours-clang`), which compiles
# the core faster than g++ does.
# Configurations: dev and --release on 2 CPUs (taskset -c 0,1, -j2), and dev
# on every CPU of the machine.
#
# usage: benches/cold_build.sh [ROUNDS]   (default 5)
# Environment: BENCH_TARGET_DIR (scratch space, default target/bench),
# CARGO_REGISTRY_DIR (default /usr/share/cargo/registry).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
source benches/baselines_env.sh
# Resolve the baseline's dependencies once, outside the timing.
cargo generate-lockfile -q --manifest-path "$work/baselines/syn-derive/Cargo.toml" "${debian[@]}"

all_cpus=$(nproc)
# measure LABEL CPUS PROFILE_FLAG
measure() {
  local label=$1 cpus=$2 profile=$3 samples="$work/cold-$1.txt"
  local pin=(taskset -c "0-$((cpus - 1))")
  : >"$samples"
  local variants=(ours syn plain)
  command -v clang++ >/dev/null && variants=(ours ours-clang syn plain)
  for ((round = 0; round < rounds; round++)); do
    for variant in "${variants[@]}"; do
      local target="$work/cold-$variant"
      rm -rf "$target"
      local cmd
      case $variant in
        ours) cmd=(env -u CXX cargo build -q -p trelmo-derive) ;;
        ours-clang) cmd=(env CXX=clang++ cargo build -q -p trelmo-derive) ;;
        syn) cmd=(cargo build -q --manifest-path "$work/baselines/syn-derive/Cargo.toml" "${debian[@]}") ;;
        plain) cmd=(cargo build -q --manifest-path "$work/baselines/plain-derive/Cargo.toml") ;;
      esac
      /usr/bin/time -f "$variant %e" -a -o "$samples" \
        "${pin[@]}" "${cmd[@]}" $profile -j "$cpus" --target-dir "$target"
    done
  done
  python3 benches/stats.py "cold build, $label" syn "$samples"
}

measure "dev, 2 CPUs" 2 ""
measure "release, 2 CPUs" 2 --release
measure "dev, $all_cpus CPUs" "$all_cpus" ""
