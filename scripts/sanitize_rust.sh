#!/usr/bin/env bash
# Runs the Rust tests with the derives' C++ core built by clang under
# AddressSanitizer and UndefinedBehaviorSanitizer: the proc macro's own unit
# tests, and the trait library's end-to-end tests, whose derives run inside
# rustc. CI runs it after scripts/test.sh (it needs clang's shared runtime).
#
# Inside rustc the sanitized core is loaded with the proc macro, so the ASan
# runtime comes in as the proc macro's dependency rather than first in the
# process (verify_asan_link_order=0), and it cannot take over rustc's malloc;
# tests/sanitize/asan_new_delete.cpp hands the core's heap to it instead.
# Leak checking stays off: rustc frees little on purpose, and the C++ tests
# and fuzz targets check the core for leaks.
set -euo pipefail
cd "$(dirname "$0")/.."

runtime=$(clang++ -print-file-name=libclang_rt.asan-x86_64.so)
if [ ! -f "$runtime" ]; then
  echo "clang's shared ASan runtime (libclang_rt.asan-x86_64.so) not found" >&2
  exit 1
fi
export CARGO_TARGET_DIR="$PWD/target/sanitize"
# Kept beside the build, at a fixed path, so that reruns build incrementally.
work="$CARGO_TARGET_DIR/asan-tools"
mkdir -p "$work"

clang++ -std=c++17 -fPIC -O1 -c tests/sanitize/asan_new_delete.cpp \
  -o "$work/asan_new_delete.o"

# Links the runtime and the allocator shim into the proc macro (its library
# and its unit-test binary), ahead of the C++ runtime; other crates build as
# usual.
cat >"$work/rustc-wrapper" <<WRAPPER
#!/bin/sh
rustc=\$1
shift
case " \$* " in
  *" --crate-name trelmo_derive "*)
    exec "\$rustc" -L "native=$(dirname "$runtime")" -l dylib=clang_rt.asan-x86_64 \\
      -C "link-arg=-Wl,-rpath,$(dirname "$runtime")" \\
      -C "link-arg=$work/asan_new_delete.o" -C link-arg=-Wl,-Bsymbolic-functions "\$@" ;;
  *) exec "\$rustc" "\$@" ;;
esac
WRAPPER
chmod +x "$work/rustc-wrapper"

export CXX=clang++
export CXXFLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The build script leaves sanitizer flags out unless told that the runtime
# comes with the link, as the wrapper above brings it.
export TRELMO_DERIVE_KEEP_SANITIZERS=1
export RUSTC_WRAPPER="$work/rustc-wrapper"
export ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1

echo "=== Rust tests with the core under ASan + UBSan"
cargo test -p trelmo-derive -q
cargo test -p trelmo --features derive -q
echo "sanitized Rust tests passed"
