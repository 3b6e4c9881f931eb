#!/bin/bash
# Where a program's main thread spends its time: ui_sampler samples it over several runs under
# the tree's Wine and ui-profile.py names and sums the samples (the program's debug files are the
# .debug files next to it).
#
# usage: scripts/ui-profile.sh [-n RUNS] [--shown MS | --for MS] [--keep DIR] [REPORT OPTIONS]
#                              -- PROGRAM.exe [ARGS...]
#   PROGRAM is looked up in build/<arch>/bin, then build/<arch>/tests/bin. The player runs with
#   its settings in a fresh folder each run. REPORT OPTIONS go to ui-profile.py (--from and --to
#   as MS, shown or shown+MS, shown-MS; --tree PERCENT, --top N); by default the report covers
#   process creation up to the first visible window. Example: scripts/ui-profile.sh -n 5 -- QVP.exe
#   Test and bench programs are linked without line tables: configure with
#   -DORVANE_TEST_DEBUG_INFO=ON for their functions to be named.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/wine-env.sh"
runs=5
sampler=(--shown 300)
report=()
keep=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    case "$1" in
        -n) runs="$2"; shift 2 ;;
        --shown|--for) sampler=("$1" "$2"); shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        --from|--to|--tree|--top) report+=("$1" "$2"); shift 2 ;;
        *) echo "ui-profile: unknown option $1" >&2; exit 2 ;;
    esac
done
[ "${1:-}" = "--" ] && shift
[ $# -ge 1 ] || { sed -n '5,13p' "$0" >&2; exit 2; }
program="$1"; shift
dir="$BUILD_DIR/bin"
[ -f "$dir/$program" ] || dir="$BUILD_DIR/tests/bin"
[ -f "$dir/$program" ] || { echo "ui-profile: no $program in $BUILD_DIR/bin or tests/bin" >&2; exit 2; }
[ -f "$BUILD_DIR/bin/ui_sampler.exe" ] || cmake --build "$BUILD_DIR" --target ui_sampler >/dev/null
out="${keep:-$(mktemp -d)}"
mkdir -p "$out"
wine_env_start
trap wine_env_stop EXIT
files=()
for i in $(seq 1 "$runs"); do
    rm -rf "$out/settings"
    mkdir -p "$out/settings"
    (cd "$dir" && ORVANE_SETTINGS_DIR="$(winepath -w "$out/settings")" \
        wine "$BUILD_DIR/bin/ui_sampler.exe" "$(winepath -w "$out/run$i.txt")" "${sampler[@]}" \
        -- "$program" "$@" 2>/dev/null) || true
    files+=("$out/run$i.txt")
done
python3 "$root/scripts/ui-profile.py" "${report[@]}" "${files[@]}"
[ -n "$keep" ] || rm -rf "$out"
