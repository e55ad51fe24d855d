#!/usr/bin/env bash
# Lays out the user's crate of the derives (main.rs beside this script) in
# DIR, a workspace of its own that takes trelmo with its derives from
# SOURCE: a dependency's `path = "..."` or `version = "..."`.
#
#   tests/user_crate/lay_out.sh DIR SOURCE
set -euo pipefail
dir=$1
source=$2
mkdir -p "$dir/src"
cp "$(dirname "$0")/main.rs" "$dir/src/main.rs"
cat >"$dir/Cargo.toml" <<MANIFEST
[package]
name = "trelmo-user"
version = "0.1.0"
edition = "2021"

[dependencies]
trelmo = { $source, features = ["derive"] }

[workspace]
MANIFEST
