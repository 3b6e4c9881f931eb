#!/usr/bin/env bash
# Fuzzes the image loader's PNG decoder (bytes to BGRA pixels over libpng) for a bounded time: a
# native libFuzzer build against the native libpng, fast for the run, the kept corpus then
# replayed under AddressSanitizer; seeded with the generated test images. Stops at the first
# failure and leaves the input in build/fuzz/imaging-png/.
#   FUZZ_SECONDS   how long to run (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

# The fuzzing tools are installed here only, not by the main setup.
. "$root/scripts/fuzz-tools.sh"
fuzz_install_tools libpng-dev zlib1g-dev python3

out="$root/build/fuzz/imaging-png"
mkdir -p "$out/corpus"
src="$root/imaging"
tests="$root/tests/imaging"

# Seeds: the test images, damaged ones included.
python3 "$tests/make_png_fixtures.py" "$out/seeds"
cp -n "$out/seeds"/*.png "$out/corpus/" 2>/dev/null || true

for build in fast asan; do
    flags=("${fuzz_fast_flags[@]}")
    [ "$build" = fast ] || flags=("${fuzz_asan_flags[@]}")
    clang++ "${flags[@]}" -I"$root" -I"$src" -I"$tests/fuzz" "$src/PngDecoder.cpp" \
        "$tests/fuzz/PngFuzzEntry.cpp" "$tests/fuzz/PngFuzzMain.cpp" \
        $(pkg-config --cflags --libs libpng) -o "$out/PngToBgraEntry-$build"
done
# The decoder allows 64 MiB of pixels; the limit leaves room for libFuzzer and the sanitizers.
fuzz_run PngToBgraEntry "$out" "$out/PngToBgraEntry-fast" "$out/PngToBgraEntry-asan" \
    "$(fuzz_seconds 60)" 65536 -- corpus
