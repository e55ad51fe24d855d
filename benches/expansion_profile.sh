#!/usr/bin/env bash
# Where the expansion's time goes, in instructions counted by valgrind's
# callgrind (exact, unlike the timings of a shared machine): rustc expands
# the first 300 structs of the expansion benchmark's crate with
# trelmo-derive and with the plain baseline, and for each the profile is
# split into the derive calls and the rest of the pass, and each call into
# the compiler's side of the bridge (its server answering the macro's
# requests), the C++ core (ours) and the macro's own Rust.
#
# usage: benches/expansion_profile.sh
# Environment: BENCH_TARGET_DIR, CARGO_REGISTRY_DIR as for cold_build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source benches/baselines_env.sh
command -v valgrind >/dev/null || {
  echo "expansion_profile.sh: needs valgrind (apt-get install valgrind)" >&2
  exit 1
}

for variant in ours plain; do
  case $variant in
    ours) package=trelmo-derive derive="$root/derive" ;;
    plain) package=plain-baseline-derive derive="$work/baselines/plain-derive" ;;
  esac
  crate="$work/profile-$variant"
  target="$work/profile-target-$variant"
  python3 benches/gen_crate.py --structs 300 "$crate" "$package" "$derive" "$root/trelmo" >/dev/null
  (cd "$crate" && cargo build -q --offline --target-dir "$target")
  # The crate's own rustc command, as cargo runs it, stopped after expansion.
  touch "$crate/src/lib.rs"
  command=$(cd "$crate" && RUSTC_BOOTSTRAP=1 cargo rustc -v --offline --target-dir "$target" -- -Z unpretty=expanded 2>&1 >/dev/null |
    sed -n 's/^ *Running `\(.*--crate-name zeroable_expansion_bench.*\)`$/\1/p')
  (cd "$crate" && eval "RUSTC_BOOTSTRAP=1 valgrind --tool=callgrind --callgrind-out-file=$work/profile-$variant.out" \
    "$command" >/dev/null 2>"$work/profile-$variant.log")
done
python3 - "$work" <<'PY'
import re, subprocess, sys

work = sys.argv[1]

def inclusive(variant):
    out = subprocess.run(["callgrind_annotate", "--inclusive=yes", f"{work}/profile-{variant}.out"],
                         capture_output=True, text=True).stdout
    costs = {}
    for line in out.splitlines():
        m = re.match(r"\s*([\d,]+) \([\s\d.]+%\)\s+\S*?:(.*?)(?: \[.*\])?$", line)
        if m:
            name = m.group(2).strip()
            costs.setdefault(name, int(m.group(1).replace(",", "")))
    return costs

def find(costs, pattern):
    return max((c for n, c in costs.items() if re.search(pattern, n)), default=0)

print("instructions (millions), 300 structs; rustc's expansion pass stops there")
print(f"{'':50} {'ours':>8} {'plain':>8}")
rows = []
for variant in ["ours", "plain"]:
    c = inclusive(variant)
    expand = find(c, r"MacroExpander>::expand_crate$")
    calls = find(c, r"::derive_zeroable$")
    server = find(c, r"Dispatcher<rustc_expand::proc_macro_server::Rustc>>::dispatch$")
    core = find(c, r"^trelmo_expand$")
    rows.append((expand, calls, server, core, calls - server - core))
labels = ["the expansion pass", "  the derive calls",
          "    the compiler's side of the bridge", "    the C++ core",
          "    the macro's Rust (bridge, proc_macro client)"]
for i, label in enumerate(labels):
    print(f"{label:50} {rows[0][i] / 1e6:8.1f} {rows[1][i] / 1e6:8.1f}")
PY
