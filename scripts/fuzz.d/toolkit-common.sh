#!/usr/bin/env bash
# Fuzzes the window-free parsers of the toolkit's storages ("ZIP!" blocks, blob text, string
# escapes, date/rectangle/point/number texts) for a bounded time each: native libFuzzer, a fast
# build for the run and the kept corpus replayed under AddressSanitizer. Stops at the first
# failure and leaves the input in build/fuzz/toolkit-common/.
#   FUZZ_SECONDS   how long to run each target (default 30 for the packed blocks and blob text,
#                  which pass 10 million inputs in that time, 60 for the others)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

# The fuzzing tools are installed here only, not by the main setup.
. "$root/scripts/fuzz-tools.sh"
fuzz_install_tools zlib1g-dev

out="$root/build/fuzz/toolkit-common"
mkdir -p "$out"
src="$root/toolkit/common"
tests="$root/tests/toolkit/common/fuzz"

# Seeds: a packed block made by the native zlib, and small texts of each form.
seed() { mkdir -p "$out/corpus-$1"; printf '%b' "$3" | iconv -f UTF-8 -t UTF-16LE \
    >"$out/corpus-$1/$2"; }
mkdir -p "$out/corpus-ZipBlockEntry"
python3 - "$out/corpus-ZipBlockEntry/packed" <<'PY'
import struct, sys, zlib
data = (b"dock layout " * 300)[:3000]
open(sys.argv[1], "wb").write(b"ZIP!" + struct.pack("<I", len(data)) + zlib.compress(data))
PY
seed BlobTextEntry blob 'AAMDPPBA'
seed EscapeEntry escapes 'a\\\\b\\\\nc\\\\r\\\\t\\\\q'
seed ValueTextEntry date '2010-06-11T12:30:05'
seed ValueTextEntry time '12:30'
seed ValueTextEntry rect '1, 2, 3, 4'

# Each entry's time and longest input: the texts are short, the packed blocks may unpack large.
declare -A seconds=([ZipBlockEntry]=30 [BlobTextEntry]=30 [EscapeEntry]=60 [ValueTextEntry]=60)
declare -A max_len=([ZipBlockEntry]=65536 [BlobTextEntry]=4096 [EscapeEntry]=4096
                    [ValueTextEntry]=4096)
for entry in ZipBlockEntry BlobTextEntry EscapeEntry ValueTextEntry; do
    for build in fast asan; do
        flags=("${fuzz_fast_flags[@]}")
        [ "$build" = fast ] || flags=("${fuzz_asan_flags[@]}")
        clang++ "${flags[@]}" -DORVANE_FUZZ_ENTRY="$entry" -I"$root" -I"$src" -I"$tests" \
            "$src/UTKValueText.cpp" "$src/UTKZipBlock.cpp" "$tests/ExchangeFuzzEntries.cpp" \
            "$tests/FuzzMain.cpp" -lz -o "$out/$entry-$build"
    done
    fuzz_run "$entry" "$out" "$out/$entry-fast" "$out/$entry-asan" \
        "$(fuzz_seconds "${seconds[$entry]}")" "${max_len[$entry]}" -- "corpus-$entry"
done
