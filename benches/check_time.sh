#!/usr/bin/env bash
# `cargo check` of the generated crate of 2000 structs (benches/gen_crate.py)
# as each derive leaves it, measured with /usr/bin/time in interleaved rounds
# so that all four see the same machine load:
#   floor    the same structs without any derive: the cost of the crate alone
#   syn      benches/baselines/syn-derive (one field-trait item per field)
#   ours     trelmo-derive, by default (one item per field too)
#   compact  trelmo-derive with its feature `compact-checks` (one item per
#            declaration)
# Printed: each check's time; the time the derive adds (check minus floor,
# round by round) with its ratio to the syn baseline's; each check's peak
# memory (the largest process, rustc). The derive crates are built once;
# each round then checks only the generated crate, without incremental state.
#
# usage: benches/check_time.sh [ROUNDS]   (default 5)
# Environment: BENCH_TARGET_DIR, CARGO_REGISTRY_DIR as for cold_build.sh.
# CHECK_DERIVE=Pod checks the crate of 2000 padding-free `repr(C)` structs
# deriving Pod instead (gen_crate.py --derive Pod), without the syn
# baseline, which derives Zeroable only. CHECK_BEFORE=DIR adds the derive
# of another checkout of this repository (DIR, with its own trelmo), as
# `before` and `before-compact`, the baseline of the ratios: the cost of a
# change, measured in the same rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
root=$(pwd)
trait=${CHECK_DERIVE:-Zeroable}
needs_syn=1
[ "$trait" = Zeroable ] || needs_syn=0
source benches/baselines_env.sh
before=${CHECK_BEFORE:-}
variants=(floor)
[ "$trait" = Pod ] || variants+=(syn)
[ -z "$before" ] || variants+=(before before-compact)
variants+=(ours compact)
baseline=syn
[ "$trait" = Zeroable ] || baseline=ours
[ -z "$before" ] || baseline=before

for variant in "${variants[@]}"; do
  flags=(--derive "$trait") package=trelmo-derive tree=$root derive="$root/derive"
  case $variant in
    floor) flags+=(--no-derive) ;;
    syn) package=syn-baseline-derive derive="$work/baselines/syn-derive" ;;
    before) tree=$before derive="$before/derive" ;;
    before-compact) tree=$before derive="$before/derive" flags+=(--features compact-checks) ;;
    compact) flags+=(--features compact-checks) ;;
  esac
  python3 benches/gen_crate.py "${flags[@]}" "$work/check-$variant" "$package" "$derive" "$tree/trelmo" >/dev/null
done

# check VARIANT: one check of the crate, appending `VARIANT SECONDS KB`.
check() {
  local crate="$work/check-$1"
  touch "$crate/src/lib.rs"
  (cd "$crate" && CARGO_INCREMENTAL=0 /usr/bin/time -f "$1 %e %M" -a -o "$samples" \
    cargo check -q "${debian[@]}" --target-dir "$work/check-target-$1")
}

# The derive crates and trelmo, built once, with a first check as warm-up.
samples="$work/check-warmup.txt"
: >"$samples"
for variant in "${variants[@]}"; do
  check "$variant"
done

# The comparison means something only while the compact crate holds the same
# checks as the default one in fewer items.
count_expanded() {
  (cd "$work/check-$1" && RUSTC_BOOTSTRAP=1 cargo rustc -q "${debian[@]}" \
    --target-dir "$work/check-target-$1" -- -Z unpretty=expanded) |
    grep -o -e 'assert_impl::<' -e 'const _: fn()' | sort | uniq -c | awk '{ printf "%s ", $1 }'
}
read -r ours_checks ours_items <<<"$(count_expanded ours)"
read -r compact_checks compact_items <<<"$(count_expanded compact)"
if [ "$ours_checks" != "$compact_checks" ] || [ "$compact_items" -ge "$ours_items" ]; then
  echo "check_time.sh: the compact crate has $compact_checks checks in $compact_items items," \
    "the default one $ours_checks in $ours_items" >&2
  exit 1
fi
echo "field checks: $ours_checks, in $ours_items items by default and $compact_items compact"

samples="$work/check-samples.txt"
: >"$samples"
for ((round = 0; round < rounds; round++)); do
  for variant in "${variants[@]}"; do
    check "$variant"
  done
done

awk '{ print $1, $2 }' "$samples" >"$work/check-time.txt"
# Each round's floor comes first in it: what the derive adds is measured
# against the floor of the same round.
awk '$1 == "floor" { floor = $2; next } { print $1, $2 - floor }' "$samples" >"$work/check-added.txt"
awk '{ print $1, $3 / 1024 }' "$samples" >"$work/check-memory.txt"
python3 benches/stats.py "cargo check of 2000 structs ($trait)" "$baseline" "$work/check-time.txt"
python3 benches/stats.py "check time the derive adds (check minus floor)" "$baseline" "$work/check-added.txt"
python3 benches/stats.py "peak memory of the check" "$baseline" "$work/check-memory.txt" MB
