#!/usr/bin/env bash
# Fuzzes the markup engine for a bounded time, natively with libFuzzer: a fast build (UBSan) for
# the run, then the kept corpus replayed under AddressSanitizer (leak checks on). The tokenizer
# alone, then build + measure + arrange + render + hit test + release on a recording device,
# which checks that every position it gets stays within the 32-bit range of device coordinates.
# The last input byte picks UTF-16 or UTF-8 and the available size. Seeds are the tests'
# documents and the inputs the fuzzers found (data/fuzz-finds.txt), with a dictionary of tags,
# properties and extensions. Stops at the first failure and leaves the input in
# build/fuzz/markup/<target>/.
#   FUZZ_SECONDS   how long each target runs (default 120: a tree is built, laid out and drawn
#                  per input, far fewer inputs a second than the other parsers)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

# The fuzzing tools are installed here only, not by the main setup.
. "$root/scripts/fuzz-tools.sh"
fuzz_install_tools python3

out="${FUZZ_OUT:-$root/build/fuzz}/markup"
mkdir -p "$out/obj-fast" "$out/obj-asan"
tests="$root/tests/toolkit/markup"
python3 "$tests/fuzz/make_markup_seeds.py" "$out/seeds" "$out/markup.dict" \
    --finds "$tests/data/fuzz-finds.txt" "$tests/data/wellformed.txt" "$tests/data/documents.txt"

# The window-free core, and the fuzz entries over it.
. "$root/scripts/markup-sources.sh"
mapfile -t core < <(markup_portable_sources "$root")
core+=("$tests/fuzz/MarkupFuzzEntries.cpp")
fast=(-std=c++20 -g -O2 -D_GLIBCXX_ASSERTIONS -fsanitize=fuzzer-no-link,undefined
      -fno-sanitize-recover=all -fsanitize-coverage-ignorelist="$fuzz_coverage_ignore" -I"$root")
asan=(-std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
      -I"$root")
# An object is rebuilt when its source or any of the headers is newer.
# (All of ls read: under pipefail a head that stops reading ended the script now and then.)
header=$(ls -t "$root"/toolkit/markup/*/*.h "$tests"/*.h "$tests"/*/*.h | sed -n 1p)
compile() {
    local dir=$1
    shift
    # Objects of other flags (or another ignore list) are not reused.
    local stamp
    stamp=$(printf '%s\n' "$@" | cat - "$fuzz_coverage_ignore" | md5sum | cut -c1-32)
    if [ "$(cat "$dir/flags" 2>/dev/null)" != "$stamp" ]; then
        rm -f "$dir"/*.o
        echo "$stamp" >"$dir/flags"
    fi
    printf '%s\n' "${core[@]}" | xargs -P 3 -I{} sh -c \
        'o="$0/$(basename "{}" .cpp).o"; [ "$o" -nt "{}" ] && [ "$o" -nt "$1" ] ||
         { shift; clang++ "$@" -c "{}" -o "$o"; }' "$dir" "$header" "$@"
}
compile "$out/obj-fast" "${fast[@]}"
compile "$out/obj-asan" "${asan[@]}"
objs() {
    local f
    for f in "${core[@]}"; do
        echo "$1/$(basename "$f" .cpp).o"
    done
}
mapfile -t fast_objs < <(objs "$out/obj-fast")
mapfile -t asan_objs < <(objs "$out/obj-asan")

run() {
    local name=$1 main=$2 max_len=$3
    local dir="$out/$name"
    mkdir -p "$dir/corpus"
    clang++ "${fast[@]}" -fsanitize=fuzzer "$main" "${fast_objs[@]}" -o "$dir/fuzzer"
    clang++ "${asan[@]}" -fsanitize=fuzzer "$main" "${asan_objs[@]}" -o "$dir/fuzzer_asan"
    fuzz_run "markup $name" "$dir" "$dir/fuzzer" "$dir/fuzzer_asan" "$(fuzz_seconds 120)" \
        "$max_len" -dict="$out/markup.dict" -- corpus "$out/seeds"
}

# Shapes: their documents join the build target's seeds; the path-text and point-list
# readers get a target of their own, seeded with the path table.
python3 "$tests/fuzz/make_shape_seeds.py" "$out/path/corpus" "$out/seeds" "$out/markup.dict" \
    "$tests/data/paths.txt" "$tests/data/shapes.txt"
run path "$tests/fuzz/MarkupPathFuzzMain.cpp" 4096

# The longest seed document is 8 KB; longer inputs only cost time.
run tokenizer "$tests/fuzz/MarkupTokenizerFuzzMain.cpp" 8192
run build "$tests/fuzz/MarkupBuildFuzzMain.cpp" 8192

# The grid-length reader, seeded with lengths of every form (UTF-8, odd last byte).
mkdir -p "$out/gridlength/corpus"
for text in Auto auto '*' '2*' '1.5*' ' 2 *' 40 ' 40 ' -3 '+.5*' 0 1e2 40px '2* ' \
    99999999999 '1.7976931348623157e308'; do
    printf '%s\001' "$text" >"$out/gridlength/corpus/seed-$(printf '%s' "$text" | md5sum | cut -c1-8)"
done
run gridlength "$tests/fuzz/MarkupGridLengthFuzzMain.cpp" 256
