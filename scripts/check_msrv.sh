#!/usr/bin/env bash
# Checks the crates against their `rust-version` with the installed
# toolchain, since no older one can be installed here: clippy's
# incompatible_msrv lint, which reads `rust-version`, refuses any standard
# library item (function, method, type, also in const contexts) stabilised
# after it, in every target: library, build script, tests, examples. It does
# not see language features (syntax such as let-else), trait impls added
# later, or Cargo features; those are checked by reading when the version is
# raised. First a canary crate proves that the lint still exists and fires
# on each kind of target with this toolchain; then each crate must declare
# a rust-version no lower than its path dependencies'.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "=== the lint fires on a crate that uses newer items"
canary="$work/canary"
mkdir -p "$canary/src" "$canary/tests"
cat >"$canary/Cargo.toml" <<'EOF'
[package]
name = "msrv-canary"
version = "0.1.0"
edition = "2021"
rust-version = "1.60"

[workspace]
EOF
# Option::is_some_and is stable since 1.70.
use='pub fn newer(x: Option<u8>) -> bool { x.is_some_and(|v| v > 1) }'
echo "$use" >"$canary/src/lib.rs"
echo "$use fn main() { assert!(!newer(None)); }" >"$canary/build.rs"
echo "$use #[test] fn t() { assert!(newer(Some(2))); }" >"$canary/tests/canary.rs"
canary_clippy() {
  cargo clippy -q --offline --all-targets --manifest-path "$canary/Cargo.toml" \
    --target-dir "$work/target" -- "$@" >"$work/canary.log" 2>&1
}
# As a warning first, so that the build script's finding does not stop the
# library and the tests from being checked.
canary_clippy -W clippy::incompatible_msrv
for file in src/lib.rs build.rs tests/canary.rs; do
  if ! grep -q -- "--> $file:" "$work/canary.log"; then
    cat "$work/canary.log"
    echo "incompatible_msrv did not flag $file" >&2
    exit 1
  fi
done
if canary_clippy -D clippy::incompatible_msrv; then
  echo "clippy -D clippy::incompatible_msrv passed a crate that uses a newer item" >&2
  exit 1
fi
echo "flagged in the library, the build script and the tests"

echo "=== the workspace against its rust-version"
# A target directory of its own: cargo does not count a changed rust-version
# as a change, and would replay an earlier, clean run.
cargo clippy --workspace --all-targets --all-features -q --target-dir "$work/target" \
  -- -D clippy::incompatible_msrv

echo "=== each crate's rust-version covers its dependencies'"
cargo metadata --format-version 1 --no-deps --offline | python3 -c '
import json, sys
packages = {p["name"]: p for p in json.load(sys.stdin)["packages"]}
def version(name):
    declared = packages[name]["rust_version"]
    if not declared:
        sys.exit(name + " declares no rust-version")
    return tuple(int(n) for n in declared.split("."))
for name, package in packages.items():
    for dep in package["dependencies"]:
        if dep["name"] in packages and version(dep["name"]) > version(name):
            sys.exit("%s (%s) is below its dependency %s (%s)" % (
                name, package["rust_version"], dep["name"], packages[dep["name"]]["rust_version"]))
    print("%s: %s" % (name, package["rust_version"]))
'
echo "MSRV check passed"
