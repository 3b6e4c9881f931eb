#!/usr/bin/env bash
# Fuzzes the parsers of stored data for a bounded time (not part of the tests), natively with
# libFuzzer, then the targets under scripts/fuzz.d. Each native target runs in a fast build
# (UBSan and the library's bounds assertions) for its time, then every input its corpus kept is
# replayed once under AddressSanitizer. Stops at the first crash and leaves the crashing input
# in build/fuzz/<target>/. The settings XML layer sits on the system's XML parser and is fuzzed
# under Wine by the support library's tests instead.
#   FUZZ_SECONDS   how long each target runs (default: each its own, 30 to 120 s, about 22 min
#                  in all: the cheap parsers pass 10 million inputs in 30 or 60 s, the ASF
#                  parser, the typed-value text, docking layouts and the markup get 120 s)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The fuzzing tools are installed here only, not by the main setup.
. "$root/scripts/fuzz-tools.sh"
fuzz_install_tools

bash "$root/scripts/build.sh" --target orvane_media >/dev/null
. "$root/scripts/arch.sh"
out="$root/build/fuzz"
mkdir -p "$out"

fast=(clang++ "${fuzz_fast_flags[@]}")
asan=(clang++ "${fuzz_asan_flags[@]}")

# ---- ASF parser: seeds are the presentations cut to their header and a few packets --------
wmv="$root/platform/wmvcore"
asf_sources=("$root/tests/platform/wmvcore/AsfFuzzer.cpp" "$wmv"/asf/*.cpp)
"${fast[@]}" -I"$root" -I"$wmv" "${asf_sources[@]}" -o "$out/asf_fuzzer"
"${asan[@]}" -I"$root" -I"$wmv" "${asf_sources[@]}" -o "$out/asf_fuzzer_asan"
tiny="$out/tiny"
mkdir -p "$tiny"
ff=(ffmpeg -nostdin -hide_banner -loglevel error -y -fflags +bitexact)
meta="$BUILD_DIR/media/meta.txt"
# Small packets, so that a few kilobytes hold the header, several packets and split objects.
[ -f "$tiny/two-video.wmv" ] || "${ff[@]}" -f lavfi -i "testsrc=size=32x24:rate=5" \
    -f lavfi -i "testsrc2=size=48x32:rate=2" -f lavfi -i "sine=sample_rate=22050" -i "$meta" \
    -map 0:v -map 1:v -map 2:a -map_metadata 3 -map_chapters 3 -t 3 -c:v msvideo1 \
    -c:a wmav2 -b:a 32k -packet_size 512 "$tiny/two-video.wmv"
[ -f "$tiny/audio-only.wma" ] || "${ff[@]}" -f lavfi -i "sine=sample_rate=22050" -i "$meta" \
    -map 0:a -map_metadata 1 -map_chapters 1 -t 3 -c:a wmav2 -b:a 32k -packet_size 512 \
    -f asf "$tiny/audio-only.wma"
[ -f "$tiny/one-video.wmv" ] || "${ff[@]}" -f lavfi -i "testsrc=size=32x24:rate=5" \
    -f lavfi -i "sine=sample_rate=22050" -map 0:v -map 1:a -t 3 -c:v wmv2 -c:a wmav2 \
    -b:a 32k -packet_size 512 "$tiny/one-video.wmv"
mkdir -p "$out/asf/seeds" "$out/asf/corpus"
python3 "$root/scripts/fuzz-seeds.py" "$out/asf/seeds" "$tiny"/* \
    "$BUILD_DIR/media/sample-video1.wmv" "$BUILD_DIR/media/audio-only.wma" \
    "$BUILD_DIR/media/one-video.wmv" >/dev/null

# ---- typed-value text: seeds are texts of the shapes the settings and the engine write ----
sp="$root/WinNT_SP/Include_VS2005"
tv_sources=("$root/tests/WinNT_SP/Include_VS2005/TypedValueTextFuzzer.cpp" "$sp/TypedValue.cpp"
            "$sp/TypedValueText.cpp")
tv_flags=(-include cstddef -I"$root" -I"$sp" -I"$root/tests/WinNT_SP/Include_VS2005")
"${fast[@]}" "${tv_flags[@]}" "${tv_sources[@]}" -o "$out/text_fuzzer"
"${asan[@]}" "${tv_flags[@]}" "${tv_sources[@]}" -o "$out/text_fuzzer_asan"
mkdir -p "$out/text/seeds" "$out/text/corpus"
python3 - "$out/text/seeds" <<'PY'
import sys
seeds = [
    (0, '(Num=5,Vol=0.8,Name="a b",Text=(x=1),Big=-9000000000,Bin=0A0B,Flt=1.5,'
        'Run=(1,2,3),Pos=(X=1,Y=-2),List=(a,(b=1),))'),
    (0, '(Run=(1,,3),Name=\\"q\\",Vol=1E999)'),
    (1, '(Items=((A=1,B=x),(A=2,B="y,z"),))'),
    (1, '(Items=())'),
    (2, '-12345.678E-9'),
    (0x82, '0.000000000000000000001'),
]
for i, (knob, text) in enumerate(seeds):
    open('%s/seed%d' % (sys.argv[1], i), 'wb').write(bytes([knob]) + text.encode('utf-16le'))
PY

fuzz_run asf "$out/asf" "$out/asf_fuzzer" "$out/asf_fuzzer_asan" "$(fuzz_seconds 120)" 4096 \
    -- corpus seeds
# The docking layout reader and check (native, seeded with the tests' layouts).
bash "$root/scripts/fuzz.d/toolkit-docking.sh"
fuzz_run "typed-value text" "$out/text" "$out/text_fuzzer" "$out/text_fuzzer_asan" \
    "$(fuzz_seconds 120)" 1024 -- corpus seeds

# The parsers of stored data: the toolkit's property storages, the image loader's PNG decoder,
# the binary exchange and the image readers (their own targets and seeds; the exchange under
# Wine).
bash "$root/scripts/fuzz.d/toolkit-common.sh"
bash "$root/scripts/fuzz.d/imaging-png.sh"
bash "$root/scripts/fuzz.d/toolkit-archive.sh"
bash "$root/scripts/fuzz.d/toolkit-images.sh"
# The markup engine: the tokenizer, and building, laying out and releasing trees (native).
bash "$root/scripts/fuzz.d/toolkit-markup.sh"
