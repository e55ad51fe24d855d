#!/usr/bin/env bash
# Cold build of trelmo-derive (dev, 2 CPUs: taskset -c 0,1, -j2, from an
# empty target directory) with a compiler cache named in CXX, against the
# same build without one, in interleaved rounds (nocache, ccache, sccache,
# ...). Each cache is private to the run and warmed by one build in another
# target directory first, so every C++ unit of a measured build is a hit:
# what a CI run or a second checkout gains from a shared cache.
#
# usage: benches/cold_build_cache.sh [ROUNDS]   (default 5)
# Environment: BENCH_TARGET_DIR (scratch space, default target/bench).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
work=${BENCH_TARGET_DIR:-target/bench}
mkdir -p "$work"
work=$(cd "$work" && pwd)

for tool in ccache sccache; do
  command -v "$tool" >/dev/null || {
    echo "cold_build_cache.sh: $tool not found; install it (apt-get install $tool)" >&2
    exit 1
  }
done
export CCACHE_DIR="$work/cache-ccache" SCCACHE_DIR="$work/cache-sccache"
export SCCACHE_SERVER_PORT=$((20000 + RANDOM % 10000)) SCCACHE_IDLE_TIMEOUT=600
rm -rf "$CCACHE_DIR" "$SCCACHE_DIR"
sccache --start-server >/dev/null
trap 'sccache --stop-server >/dev/null 2>&1 || true' EXIT

# build VARIANT TARGET_DIR [TIMES_FILE]
build() {
  local cxx=c++
  [ "$1" = nocache ] || cxx="$1 c++"
  rm -rf "$2"
  if [ -n "${3:-}" ]; then
    CXX=$cxx /usr/bin/time -f "$1 %e" -a -o "$3" \
      taskset -c 0,1 cargo build -q -p trelmo-derive -j2 --target-dir "$2"
  else
    # The same job count: it decides how the core is split into units.
    CXX=$cxx cargo build -q -p trelmo-derive -j2 --target-dir "$2"
  fi
}

build ccache "$work/cache-warm"
build sccache "$work/cache-warm"
samples="$work/cold-cache.txt"
: >"$samples"
for ((round = 0; round < rounds; round++)); do
  for variant in nocache ccache sccache; do
    build "$variant" "$work/cold-cache-$variant" "$samples"
  done
done
python3 benches/stats.py "cold build, dev, 2 CPUs, warm compiler cache" nocache "$samples"
