#!/usr/bin/env bash
# Configures (once) and builds the cross-compiled tree of this machine's architecture
# (scripts/arch.sh).
#   build.sh                 everything: the program, the tests, the benchmark programs, the
#                            scripts' tools and, where only the 64-bit build can run, the 32-bit
#                            program beside it
#   build.sh --target T ...  only what those targets need (`all` is the program and the tests:
#                            what `make test` runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
. "$root/scripts/arch.sh"
orvane_arch_note
# Compiler-cache hits for every clone of the tree, wherever it lies.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

configure() {
    local dir=$1 arch=$2
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$root" -B "$dir" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" >/dev/null
    fi
}

if [ $# -eq 0 ]; then
    # The program users get is 32-bit: a whole build proves it still compiles where it cannot
    # run. Runs and tests use the 64-bit tree there, so they ask for their targets and skip it.
    if [ "$ORVANE_ARCH" = x86_64 ]; then
        configure "$root/build" i686
        cmake --build "$root/build" --target QVP QVPVideo wmvcore wmvdecdmo
    fi
    set -- --target all orvane_bench orvane_tools
fi
configure "$BUILD_DIR" "$ORVANE_ARCH"
cmake --build "$BUILD_DIR" "$@"
