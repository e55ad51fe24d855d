#!/usr/bin/env bash
# Runs the demo: a small big-endian binary file format written and read back
# in place through the derives and the byte-order numbers. It needs cargo and
# a C++ compiler, nothing of the test set-up: this checks for both first, so
# that a missing one is named with how to get it rather than found in the
# middle of a build.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v cargo >/dev/null; then
  echo "demo: cargo was not found. Install Rust with rustup (see rust-lang.org)" \
    "or your system's cargo package, then run this again." >&2
  exit 1
fi

# The compiler the derives' build script will use: the first set of its four
# variables (a blank one counts as unset), else `c++`. Its first word is the
# program; a launcher such as `ccache c++` is checked by its own name.
host=$(rustc -vV | sed -n 's/^host: //p')
compiler=""
for name in "CXX_$host" "CXX_${host//-/_}" HOST_CXX CXX; do
  value=$(printenv "$name" || true)
  if [ -n "${value// /}" ]; then
    compiler=$value
    source_of_compiler="from $name"
    break
  fi
done
case "$host" in
  # On MSVC the build script finds Visual Studio's `cl` itself, without
  # a developer prompt, and says what to install when it finds none.
  *-windows-msvc) ;;
  *)
    if [ -z "$compiler" ]; then
      compiler=c++
      source_of_compiler="the default, as no CXX variable is set"
    fi
    read -r program _ <<<"$compiler"
    if ! command -v "$program" >/dev/null; then
      cat >&2 <<EOF
demo: no C++ compiler: \`$program\` ($source_of_compiler) was not found.
The derives compile their C++17 core with the host's C++ compiler. Install one
(Debian, Ubuntu: \`apt-get install g++\`; Fedora: \`dnf install gcc-c++\`;
macOS: \`xcode-select --install\`), or set CXX to name one.
EOF
      exit 1
    fi
    ;;
esac

cargo run -q -p trelmo --features derive --example demo
