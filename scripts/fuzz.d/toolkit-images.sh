#!/usr/bin/env bash
# Fuzzes the image manager's readers of stored layouts (toolbar resources, icon directories,
# bitmap and icon headers, saved icon records) for a bounded time each: native libFuzzer, a
# fast build for the run and the kept corpus replayed under AddressSanitizer, seeded with the
# generated test images. Stops at the first failure and leaves the input in
# build/fuzz/toolkit-images/.
#   FUZZ_SECONDS   how long to run each target (default 30, past 10 million inputs; 60 for the
#                  saved icon records)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

# The fuzzing tools are installed here only, not by the main setup.
. "$root/scripts/fuzz-tools.sh"
fuzz_install_tools python3

out="$root/build/fuzz/toolkit-images"
src="$root/imaging"
tests="$root/tests/toolkit/common"
mkdir -p "$out"

# Seeds: the generated images, cut to what each reader takes.
python3 "$tests/make_image_fixtures.py" "$out/seeds"
for entry in ToolBarEntry IconDirectoryEntry DibHeaderEntry IconRecordEntry; do
    mkdir -p "$out/corpus-$entry"
done
cp -n "$out/seeds"/toolbar*.bin "$out/corpus-ToolBarEntry/" 2>/dev/null || true
cp -n "$out/seeds"/*.ico "$out/corpus-IconDirectoryEntry/" 2>/dev/null || true
tail -c +15 "$out/seeds/strip32.bmp" >"$out/corpus-DibHeaderEntry/strip32.dib"
tail -c +39 "$out/seeds/alpha.ico" >"$out/corpus-DibHeaderEntry/alpha16.dib"
# A saved icon record: height 16, schema 36, a 16 by 16 alpha bitmap, four empty images.
python3 - "$out/corpus-IconRecordEntry/alpha16.rec" <<'PY'
import struct, sys
header = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 32, 0, 1024, 0, 0, 0, 0) + b"\0" * 12
record = struct.pack("<ii", 16, 36) + struct.pack("<H", len(header)) + header + \
    struct.pack("<H", 1024) + bytes(range(256)) * 4 + struct.pack("<H", 0) + b"\0" * 16
open(sys.argv[1], "wb").write(record)
PY

for entry in ToolBarEntry IconDirectoryEntry DibHeaderEntry IconRecordEntry; do
    for build in fast asan; do
        flags=("${fuzz_fast_flags[@]}")
        [ "$build" = fast ] || flags=("${fuzz_asan_flags[@]}")
        clang++ "${flags[@]}" -DORVANE_FUZZ_ENTRY="$entry" -I"$root" -I"$src" \
            "$src/ImageRecordFormats.cpp" "$tests/fuzz/ImageFuzzEntries.cpp" \
            "$tests/fuzz/ImageFuzzMain.cpp" -o "$out/$entry-$build"
    done
    secs=30
    [ "$entry" != IconRecordEntry ] || secs=60
    fuzz_run "$entry" "$out" "$out/$entry-fast" "$out/$entry-asan" "$(fuzz_seconds $secs)" 65536 \
        -- "corpus-$entry"
done
