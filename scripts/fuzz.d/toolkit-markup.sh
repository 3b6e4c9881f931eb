#!/usr/bin/env bash
# Fuzzes the markup engine for a bounded time, natively with libFuzzer under AddressSanitizer
# (leak checks on) and UBSan: the tokenizer alone, then build + measure + arrange + render +
# hit test + release on a recording device. The last input byte picks UTF-16 or UTF-8 and the
# available size. Seeds are the tests' documents, with a dictionary of tags, properties and
# extensions. Stops at the first failure and leaves the input in build/fuzz/markup-<target>/.
#   FUZZ_SECONDS   how long each target runs (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${FUZZ_SECONDS:-60}

# The fuzzing tools are installed here only, not by the main setup.
. "$root/scripts/fuzz-tools.sh"
fuzz_install_tools python3

out="${FUZZ_OUT:-$root/build/fuzz}/markup"
mkdir -p "$out/obj"
tests="$root/tests/toolkit/markup"
python3 "$tests/fuzz/make_markup_seeds.py" "$out/seeds" "$out/markup.dict" \
    "$tests/data/wellformed.txt" "$tests/data/documents.txt"

# The window-free core, and the fuzz entries over it.
. "$root/scripts/markup-sources.sh"
mapfile -t core < <(markup_portable_sources "$root")
core+=("$tests/fuzz/MarkupFuzzEntries.cpp")
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
       -I"$root")
# An object is rebuilt when its source or any of the headers is newer.
header=$(ls -t "$root"/toolkit/markup/*/*.h "$tests"/*.h "$tests"/fuzz/*.h | head -1)
printf '%s\n' "${core[@]}" | xargs -P "$(nproc)" -I{} sh -c \
    'o="$0/$(basename "{}" .cpp).o"; [ "$o" -nt "{}" ] && [ "$o" -nt "$1" ] ||
     { shift; clang++ "$@" -c "{}" -o "$o"; }' "$out/obj" "$header" "${flags[@]}"
objs=()
for f in "${core[@]}"; do
    objs+=("$out/obj/$(basename "$f" .cpp).o")
done

run() {
    local name=$1 main=$2 max_len=$3
    local dir="$out/$name"
    mkdir -p "$dir/corpus"
    clang++ "${flags[@]}" -fsanitize=fuzzer "$main" "${objs[@]}" -o "$dir/fuzzer"
    echo "fuzz: markup $name for ${seconds} s"
    (cd "$dir" && ./fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$max_len" -dict="$out/markup.dict" -print_final_stats=1 corpus "$out/seeds") \
        >"$dir/fuzz.log" 2>&1 || {
        tail -40 "$dir/fuzz.log"
        echo "fuzz: markup $name found a failure (input in $dir)"
        exit 1
    }
    printf 'fuzz: markup %-9s %10s inputs, %6s per second, coverage %s edges, corpus %s, no finding\n' \
        "$name" "$(awk '/stat::number_of_executed_units/{print $2}' "$dir/fuzz.log")" \
        "$(awk '/stat::average_exec_per_sec/{print $2}' "$dir/fuzz.log")" \
        "$(grep -o 'cov: [0-9]*' "$dir/fuzz.log" | tail -1 | awk '{print $2}')" \
        "$(find "$dir/corpus" -type f | wc -l)"
}

# Shapes: their documents join the build target's seeds; the path-text and point-list
# readers get a target of their own, seeded with the path table.
python3 "$tests/fuzz/make_shape_seeds.py" "$out/path/corpus" "$out/seeds" "$out/markup.dict" \
    "$tests/data/paths.txt" "$tests/data/shapes.txt"
run path "$tests/fuzz/MarkupPathFuzzMain.cpp" 4096

run tokenizer "$tests/fuzz/MarkupTokenizerFuzzMain.cpp" 16384
run build "$tests/fuzz/MarkupBuildFuzzMain.cpp" 16384

# The grid-length reader, seeded with lengths of every form (UTF-8, odd last byte).
mkdir -p "$out/gridlength/corpus"
for text in Auto auto '*' '2*' '1.5*' ' 2 *' 40 ' 40 ' -3 '+.5*' 0 1e2 40px '2* ' \
    99999999999 '1.7976931348623157e308'; do
    printf '%s\001' "$text" >"$out/gridlength/corpus/seed-$(printf '%s' "$text" | md5sum | cut -c1-8)"
done
run gridlength "$tests/fuzz/MarkupGridLengthFuzzMain.cpp" 256
