#!/usr/bin/env bash
# Builds and runs the README's first example as a new user would: a crate of
# its own made by `cargo new`, outside the workspace, with the README's
# dependency line as it stands (the repository beside the crate, as
# `../trelmo`) and the README's code as its `src/main.rs`.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
ln -s "$repo" "$place/trelmo"

# block HEADING LANG: the first LANG block of the README's section HEADING.
block() {
  sed -n "/^## $1\$/,\$p" README.md |
    awk -v lang="$2" '
      !inside && !done && $0 == "```" lang { inside = 1; next }
      inside && $0 == "```" { inside = 0; done = 1 }
      inside { print }'
}
dependency=$(block "Depending on it" toml | grep -vx '\[dependencies\]' || true)
main=$(block "A first example" rust)
if [ -z "$dependency" ] || [ -z "$main" ]; then
  echo "the README's dependency block or first example was not found" >&2
  exit 1
fi

cd "$place"
cargo new -q --vcs none hello-trelmo
cd hello-trelmo
printf '%s\n' "$dependency" >>Cargo.toml
printf '%s\n' "$main" >src/main.rs
cat Cargo.toml
# A target directory of the repository's, so that a second run is warm.
CARGO_TARGET_DIR="$repo/target/readme-example" cargo run --offline
