#!/usr/bin/env bash
# rustc's macro-expansion pass over a generated crate of 2000 structs that
# each derive Zeroable (benches/gen_crate.py), expanded by trelmo-derive and
# by the two baseline derives, which emit the same tokens:
#   syn   benches/baselines/syn-derive (the system's packaged syn crates)
#   plain benches/baselines/plain-derive (proc_macro alone)
# The pass time is rustc's own `-Z time-passes` figure for
# `macro_expand_crate`; RUSTC_BOOTSTRAP=1 lets a stable rustc print it. The
# derive crates are built once; each round then recompiles only the
# generated crate, interleaving the three.
#
# usage: benches/expansion.sh [ROUNDS]   (default 5)
# Environment: BENCH_TARGET_DIR, CARGO_REGISTRY_DIR as for cold_build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
root=$(pwd)
source benches/baselines_env.sh

for variant in ours syn plain; do
  case $variant in
    ours) package=trelmo-derive derive="$root/derive" ;;
    *) package=$variant-baseline-derive derive="$work/baselines/$variant-derive" ;;
  esac
  python3 benches/gen_crate.py "$work/expand-$variant" "$package" "$derive" "$root/trelmo" >/dev/null
done
python3 benches/gen_crate.py "$work/expand-ours" trelmo-derive "$root/derive" "$root/trelmo"

# expand PROFILE_FLAG: one round of all three, appending to $samples.
expand_once() {
  local profile=$1 variant
  for variant in ours syn plain; do
    local crate="$work/expand-$variant"
    touch "$crate/src/lib.rs"
    local seconds
    seconds=$(cd "$crate" && RUSTC_BOOTSTRAP=1 CARGO_INCREMENTAL=0 \
      cargo rustc -q "${debian[@]}" $profile --target-dir "$work/expand-target-$variant" \
      -- -Z time-passes 2>&1 | awk '$NF == "macro_expand_crate" { print $2 }' | tr -d ';')
    if [ -z "$seconds" ]; then
      echo "expansion.sh: no macro_expand_crate time for $variant" >&2
      exit 1
    fi
    echo "$variant $seconds" >>"$samples"
  done
}

# The comparison holds only while the three emit the same code: compare
# the expanded crates, whitespace aside.
for variant in ours syn plain; do
  (cd "$work/expand-$variant" && RUSTC_BOOTSTRAP=1 cargo rustc -q "${debian[@]}" \
    --target-dir "$work/expand-target-$variant" -- -Z unpretty=expanded) |
    tr -d ' \n' >"$work/expanded-$variant.rs"
done
for variant in syn plain; do
  if ! cmp -s "$work/expanded-ours.rs" "$work/expanded-$variant.rs"; then
    echo "expansion.sh: the $variant baseline no longer emits what trelmo-derive emits" >&2
    exit 1
  fi
done

for profile in "" --release; do
  label=${profile:+release}
  label=${label:-dev}
  samples="$work/expand-$label.txt"
  # The derive crates and trelmo, built once (and a first expansion as warm-up).
  : >"$samples"
  expand_once "$profile"
  : >"$samples"
  for ((round = 0; round < rounds; round++)); do
    expand_once "$profile"
  done
  python3 benches/stats.py "macro expansion of 2000 structs, derive crates built $label" syn "$samples"
done
