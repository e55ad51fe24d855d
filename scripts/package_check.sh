#!/usr/bin/env bash
# Packages the three crates as they would be published and proves the
# packages whole: `cargo package` builds each from its .crate (offline: the
# crates not yet on a registry are taken from cargo's temporary registry of
# the packages just made), with no warning; the derive's package holds
# exactly the C++ core (the build script's SOURCE_DIRS) and the files its
# build needs; and a user's crate
# (tests/user_crate/) builds and runs from the .crate files alone, unpacked
# into a directory source that replaces crates.io.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
target="$work/target"

echo "=== cargo package --workspace"
cargo package --workspace --offline --target-dir "$target" 2>&1 | tee "$work/package.log"
# Cargo asks for a documentation, homepage or repository URL; the project has
# no public one, so that warning is expected. So is the note that the
# derive's simulation of its build script on other hosts (tests/hosts.rs),
# which reads the repository's tree, stays out of its package.
if grep -v -e "manifest has no documentation, homepage or repository" \
  -e "ignoring test \`hosts\` as \`tests/hosts.rs\` is not included in the published package" \
  "$work/package.log" | grep -B2 -A6 -iE "^(warning|error)"; then
  echo "cargo package warned" >&2
  exit 1
fi

echo "=== the derive's package holds its build's files, and no others"
version=$(sed -n 's/^version = "\(.*\)"/\1/p' derive/Cargo.toml | head -n 1)
crate="$target/package/trelmo-derive-$version.crate"
tar -tzf "$crate" | sed "s|^trelmo-derive-$version/||" |
  grep -vxE 'Cargo\.toml|Cargo\.toml\.orig|Cargo\.lock|\.cargo_vcs_info\.json' |
  LC_ALL=C sort >"$work/packaged.txt"
# The core's directories as the build script names them (SOURCE_DIRS); the
# C++ that only tests and tools use lives elsewhere and must stay out.
mapfile -t source_dirs < <(sed -n '/^const SOURCE_DIRS/,/];/p' derive/build.rs | grep -o '"[^"]*"' | tr -d '"')
{
  printf '%s\n' build.rs hot_files.txt src/lib.rs README.md LICENSE-MIT LICENSE-APACHE
  (cd derive && git ls-files 'build/*.rs')
  for dir in "${source_dirs[@]}"; do
    (cd derive && git ls-files "src/$dir/*.cpp" "src/$dir/*.h" "src/$dir/*.def")
  done
} | LC_ALL=C sort >"$work/expected.txt"
if ! diff -u "$work/expected.txt" "$work/packaged.txt"; then
  echo "trelmo-derive's package differs from its build's files (- missing, + extra)" >&2
  exit 1
fi
echo "$(wc -l <"$work/packaged.txt") files, as expected"

echo "=== a user's crate from the packages alone"
vendor="$work/vendor"
mkdir -p "$vendor"
for file in "$target"/package/*.crate; do
  tar -xzf "$file" -C "$vendor"
  name=$(basename "$file" .crate)
  printf '{"files":{},"package":"%s"}\n' "$(sha256sum "$file" | cut -d' ' -f1)" \
    >"$vendor/$name/.cargo-checksum.json"
done
user="$work/user"
trelmo_version=$(sed -n 's/^version = "\(.*\)"/\1/p' trelmo/Cargo.toml | head -n 1)
tests/user_crate/lay_out.sh "$user" "version = \"$trelmo_version\""
mkdir -p "$user/.cargo"
cat >"$user/.cargo/config.toml" <<EOF
[source.crates-io]
replace-with = "vendored"

[source.vendored]
directory = "$vendor"
EOF
(cd "$user" && cargo run -q --offline --target-dir "$target/user")
echo "package check passed"
