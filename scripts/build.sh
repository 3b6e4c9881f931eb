#!/usr/bin/env bash
# Configures (once) and builds the cross-compiled tree of this machine's architecture
# (scripts/arch.sh).
#   build.sh                 everything: the program, the tests, the benchmark programs, the
#                            scripts' tools and, where only the 64-bit build can run, the 32-bit
#                            program beside it
#   build.sh --target T ...  only what those targets need (`all` is the program and the tests:
#                            what `make test` runs)
#   build.sh --compile-32    where only the 64-bit build can run: the 32-bit tree's `all`, the
#                            program users get and its tests, compiled and linked to prove they
#                            build (its tests never run here; it makes no test media)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
. "$root/scripts/arch.sh"
orvane_arch_note
# Compiler-cache hits for every clone of the tree, wherever it lies.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# Both trees share the cache: it must hold the objects of both (about 0.4 GB each, compressed)
# and a few rounds of changes, or building one evicts the other. A larger limit of the user's
# own stays.
ccache_floor_gb=4
if command -v ccache >/dev/null 2>&1 && [ -z "${CCACHE_MAXSIZE:-}" ]; then
    limit=$(ccache --get-config max_size 2>/dev/null || echo 0)
    case "$limit" in
        *T) gb=$(( ${limit%%[.T]*} * 1024 )) ;;
        *G) gb=${limit%%[.G]*} ;;
        0) gb=$ccache_floor_gb ;;  # 0: no limit at all
        *) gb=0 ;;
    esac
    if [ "$gb" -lt "$ccache_floor_gb" ]; then
        export CCACHE_MAXSIZE="${ccache_floor_gb}G"
    fi
fi

# Configures a tree once, and again when its role changed: a tree that only compiles (its tests
# never run on this machine) makes no test media.
configure() {
    local dir=$1 arch=$2 compile_only=$3
    if [ ! -f "$dir/build.ninja" ] ||
        ! grep -qx "ORVANE_COMPILE_ONLY:BOOL=$compile_only" "$dir/CMakeCache.txt" 2>/dev/null; then
        cmake -S "$root" -B "$dir" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
            -DORVANE_COMPILE_ONLY="$compile_only" >/dev/null
    fi
}

if [ "${1:-}" = --compile-32 ]; then
    if [ "$ORVANE_ARCH" != x86_64 ]; then
        echo "build.sh --compile-32: this machine runs the 32-bit tree; build it with --target all" >&2
        exit 2
    fi
    configure "$root/build" i686 ON
    cmake --build "$root/build" --target all
    exit 0
fi
if [ $# -eq 0 ]; then
    # The program users get is 32-bit: a whole build proves it still compiles where it cannot
    # run. Runs and tests use the 64-bit tree there, so they ask for their targets and skip it.
    if [ "$ORVANE_ARCH" = x86_64 ]; then
        configure "$root/build" i686 ON
        cmake --build "$root/build" --target QVP QVPVideo wmvcore wmvdecdmo
    fi
    set -- --target all orvane_bench orvane_tools
fi
configure "$BUILD_DIR" "$ORVANE_ARCH" OFF
cmake --build "$BUILD_DIR" "$@"
