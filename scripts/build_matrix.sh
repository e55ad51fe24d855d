#!/usr/bin/env bash
# Builds and runs a user's crate of the derives (tests/user_crate/) from a
# fresh target directory under each compiler set-up that users' machines
# bring: g++ and clang++, LTO flags, libc++, a sanitizer, strict warning
# sets, another language standard and no exceptions, code for programs
# (-fPIE, -fno-pic), the order in which the compiler, flags and archiver
# variables are looked up, flags meant for a cross build's target, no
# compiler at all, a flag whose runtime is missing, an archiver that fails,
# and ccache and sccache across two target directories. Each case must
# either build and run, or stop in trelmo-derive's build script with the
# message it expects; never as rustc's "can't find crate".
#
#   scripts/build_matrix.sh [CASE...]   (default: every case)
#
# Installs clang, libc++ for the installed clang, ccache and sccache with
# apt-get when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

missing=()
command -v g++ >/dev/null || missing+=(g++)
command -v clang++ >/dev/null || missing+=(clang)
command -v ccache >/dev/null || missing+=(ccache)
command -v sccache >/dev/null || missing+=(sccache)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
clang_major=$(clang++ -dumpversion | cut -d. -f1)
if [ ! -f "/usr/lib/llvm-$clang_major/include/c++/v1/vector" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q \
    "libc++-$clang_major-dev" "libc++abi-$clang_major-dev"
fi

host=$(rustc -vV | sed -n 's/^host: //p')
host_u=${host//-/_}
work=$(mktemp -d)
sccache_port=$((20000 + RANDOM % 10000))
cleanup() {
  SCCACHE_SERVER_PORT=$sccache_port sccache --stop-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

user="$work/user"
tests/user_crate/lay_out.sh "$user" "path = \"$repo/trelmo\""

# Every variable the build script reads, so that the machine's own settings
# never leak into a case.
clean_env=(-u TRELMO_DERIVE_KEEP_SANITIZERS -u CCACHE_BASEDIR -u RUSTC_WRAPPER)
for var in CXX CXXFLAGS AR; do
  clean_env+=(-u "${var}_$host" -u "${var}_$host_u" -u "HOST_$var" -u "$var")
done

# build TARGET_DIR LOG VAR=VALUE...: builds and runs the user's crate.
build() {
  local target=$1 log=$2
  shift 2
  env "${clean_env[@]}" "$@" \
    cargo run -q --offline --manifest-path "$user/Cargo.toml" --target-dir "$target" >"$log" 2>&1
}

passed=0
failed=()
# check NAME EXPECTED VAR=VALUE...: EXPECTED is `runs`, or the pieces of
# text, separated by `|`, that the failed build's output must hold beside a
# message of trelmo-derive's.
check() {
  local name=$1 expected=$2 piece
  shift 2
  [ ${#selected[@]} -eq 0 ] || [[ " ${selected[*]} " == *" $name "* ]] || return 0
  local log="$work/$name.log" ok=1
  if build "$work/target-$name" "$log" "$@"; then
    [ "$expected" = runs ] && grep -q "the derives work" "$log" || ok=0
  else
    [ "$expected" != runs ] && grep -qF "trelmo-derive: " "$log" && ! grep -q E0463 "$log" || ok=0
    IFS='|' read -ra pieces <<<"$expected"
    for piece in "${pieces[@]}"; do
      grep -qF -- "$piece" "$log" || ok=0
    done
  fi
  if [ $ok = 1 ]; then
    printf '  ok    %-24s %s\n' "$name" "$expected"
    passed=$((passed + 1))
  else
    printf '  FAIL  %-24s expected: %s\n' "$name" "$expected"
    sed 's/^/        /' "$log" | head -n 40
    failed+=("$name")
  fi
}

# cache_check NAME TOOL HITS_COMMAND: two clean builds with CXX="TOOL c++" in
# two target directories; the second must hit the cache for every unit.
cache_check() {
  local name=$1 tool=$2
  [ ${#selected[@]} -eq 0 ] || [[ " ${selected[*]} " == *" $name "* ]] || return 0
  local log="$work/$name.log" counts ok=1
  export CCACHE_DIR="$work/ccache" SCCACHE_DIR="$work/sccache"
  export SCCACHE_SERVER_PORT=$sccache_port SCCACHE_IDLE_TIMEOUT=300
  if [ "$tool" = sccache ]; then
    sccache --start-server >/dev/null
  fi
  for round in first second; do
    "$tool" -z >/dev/null
    build "$work/target-$name-$round" "$log.$round" CXX="$tool c++" || ok=0
    cat "$log.$round" >>"$log"
    if [ "$tool" = ccache ]; then
      counts=$(ccache --print-stats | awk '
        $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
        $1 == "cache_miss" { misses += $2 }
        END { print hits + 0, misses + 0 }')
    else
      counts=$(sccache --show-stats | awk '
        $1 == "Cache" && $2 == "hits" && $3 ~ /^[0-9]+$/ { hits = $3 }
        $1 == "Cache" && $2 == "misses" && $3 ~ /^[0-9]+$/ { misses = $3 }
        END { print hits + 0, misses + 0 }')
    fi
    echo "$round build: $counts (hits misses)" >>"$log"
    read -r hits misses <<<"$counts"
    if [ $round = first ]; then
      units=$misses
      [ "$units" -gt 0 ] || ok=0
    else
      [ "$hits" = "$units" ] && [ "$misses" = 0 ] || ok=0
    fi
  done
  if [ "$tool" = sccache ]; then
    sccache --stop-server >/dev/null
  fi
  unset CCACHE_DIR SCCACHE_DIR
  if [ $ok = 1 ]; then
    printf '  ok    %-24s %s units, all hits in the second target directory\n' "$name" "$units"
    passed=$((passed + 1))
  else
    printf '  FAIL  %-24s expected every unit to hit\n' "$name"
    sed 's/^/        /' "$log" | head -n 40
    failed+=("$name")
  fi
}

# A PATH with every program of the machine's but the C++ compilers.
no_cxx_path() {
  local bin="$work/no-cxx-bin" dir entry
  mkdir -p "$bin"
  IFS=: read -ra dirs <<<"$PATH"
  for dir in "${dirs[@]}"; do
    [ -d "$dir" ] || continue
    for entry in "$dir"/*; do
      case ${entry##*/} in *++*) continue ;; esac
      [ -e "$bin/${entry##*/}" ] || ln -s "$entry" "$bin/${entry##*/}"
    done
  done
  echo "$bin"
}

selected=("$@")
strict="-Wall -Wextra -Wshadow -Wconversion -Wpedantic -Werror"
start=$SECONDS
echo "=== build matrix (host $host)"
check gcc runs CXX=g++
check clang runs CXX=clang++
check lto runs CXXFLAGS=-flto
check lto-auto runs "CXXFLAGS=-O2 -flto=auto"
check clang-thin-lto runs CXX=clang++ CXXFLAGS=-flto=thin
check libcxx runs "CXX=clang++ -stdlib=libc++"
check libcxx-in-flags runs CXX=clang++ CXXFLAGS=-stdlib=libc++
check asan runs CXXFLAGS=-fsanitize=address
check strict-gcc runs CXX=g++ "CXXFLAGS=$strict"
check strict-clang runs CXX=clang++ "CXXFLAGS=$strict"
# Flags chosen for the user's own C++: a language standard the core is not
# written in, and no exceptions, which the core reports running out of
# memory with.
check old-standard runs CXX=g++ "CXXFLAGS=-std=c++11 -O2"
check ansi-no-exceptions runs CXX=clang++ "CXXFLAGS=-ansi -fno-exceptions"
check no-rtti-unsigned-char runs CXX=g++ "CXXFLAGS=-fno-rtti -funsigned-char"
check standard-in-cxx runs "CXX=g++ -std=gnu++98"
check pie runs CXX=g++ "CXXFLAGS=-O2 -fPIE"
check no-pic runs CXX=clang++ CXXFLAGS=-fno-pic
# Flags that warn on any source, so that these hold however clean it is.
check werror-c-only-flag runs CXX=g++ "CXXFLAGS=-Werror -Wstrict-prototypes"
check werror-linker-flag runs CXX=clang++ "CXXFLAGS=-Werror=unused-command-line-argument -Wl,-z,relro"
check werror-in-cxx runs "CXX=g++ -Werror -Wstrict-prototypes"
# The lookup order, VAR_<target>, VAR_<target_u>, HOST_VAR, VAR: each case
# sets a good value under one name and a bad one under the next.
check host-cxx runs CXX=no-such-c++ HOST_CXX=g++
check target-u-cxx runs HOST_CXX=no-such-c++ "CXX_$host_u=clang++"
check target-cxx runs "CXX_$host_u=no-such-c++" "CXX_$host=g++"
check missing-cxx "no C++ compiler: \`no-such-c++\` (from CXX) was not found" CXX=no-such-c++
check host-ar runs AR=no-such-ar HOST_AR=ar
check missing-ar "could not run the archiver \`no-such-ar\` (from AR)" AR=no-such-ar
# The link probe runs beside the archiver: a failing archiver's message comes
# first, even when the probe fails too.
check failing-ar "the archiver \`false\` (from AR) failed (exit status: 1)" AR=false CXXFLAGS=--coverage
# A cross build (--target, here the host's own triple) with plain flags for
# the target: the proc macro is built for the host, whose flags win.
check cross-host-flags runs "CARGO_BUILD_TARGET=$host" CXXFLAGS=-m32 HOST_CXXFLAGS=-O1
check cross-empty-host-flags runs "CARGO_BUILD_TARGET=$host" CXXFLAGS=-m32 HOST_CXXFLAGS=
check target-flags-order runs "CXXFLAGS_$host=-O1" "CXXFLAGS_$host_u=-m32" HOST_CXXFLAGS=-m32
check cross-target-flags "CXXFLAGS (from CXXFLAGS): \`-m32\`" "CARGO_BUILD_TARGET=$host" CXXFLAGS=-m32
check coverage "does not link into the proc macro|Undefined symbols: __gcov_" CXXFLAGS=--coverage
check no-compiler "no C++ compiler: \`c++\` (the default, as no CXX variable is set) was not found|apt-get install g++|or set CXX" \
  CXX= "PATH=$(no_cxx_path)"
cache_check ccache ccache
cache_check sccache sccache

echo "build matrix took $((SECONDS - start)) s"
echo "build_matrix: ${passed} passed, ${#failed[@]} failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed cases: ${failed[*]}"
  exit 1
fi
