#!/usr/bin/env bash
# Runs the demo: a small binary file format written and read back through the
# derives.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cargo run -q -p trelmo --features derive --example demo
