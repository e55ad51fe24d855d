# The set-up shared by the benchmarks that build the baseline derives,
# sourced from the repository root: the scratch directory `work`
# (BENCH_TARGET_DIR, default target/bench) with a fresh copy of the
# baselines, so that their lock files stay out of the tree, and the cargo
# flags `debian` that point a build, the syn baseline's only, at the
# system's packaged crates (CARGO_REGISTRY_DIR, default
# /usr/share/cargo/registry): the project itself has no dependency.
work=${BENCH_TARGET_DIR:-target/bench}
registry=${CARGO_REGISTRY_DIR:-/usr/share/cargo/registry}
mkdir -p "$work"
work=$(cd "$work" && pwd)

# A benchmark that builds no baseline sets `needs_syn=0` before sourcing.
if [ "${needs_syn:-1}" = 1 ] && ! compgen -G "$registry/syn-[12].*" >/dev/null; then
  echo "$(basename "$0"): no packaged syn in $registry;" \
    "install librust-syn-dev librust-quote-dev librust-proc-macro2-dev" >&2
  exit 1
fi
debian=(--offline --config 'source.crates-io.replace-with="debian"'
  --config "source.debian.directory=\"$registry\"")
rm -rf "$work/baselines"
cp -r benches/baselines "$work/baselines"
