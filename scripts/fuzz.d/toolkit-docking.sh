#!/usr/bin/env bash
# Fuzzes the docking layout reader and its whole-layout check for a bounded time: a native
# libFuzzer build with UBSan for the run, then the kept corpus replayed once under
# AddressSanitizer. Seeds are the text dumps of the tests' layouts. Stops at the first failure
# and leaves the input in build/fuzz/docking/.
#   FUZZ_SECONDS   how long to run (default 120: each input is read, checked, written and read
#                  again, some thousands a second)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

# The fuzzing tools are installed here only, not by the main setup.
. "$root/scripts/fuzz-tools.sh"
fuzz_install_tools

out="${FUZZ_OUT:-$root/build/fuzz}/docking"
mkdir -p "$out/seeds" "$out/corpus"
cp "$root"/tests/toolkit/dockingpane/layouts/*.txt "$out/seeds/"
src=("$root/toolkit/dockingpane/DockingLayoutRecord.cpp"
     "$root/toolkit/dockingpane/DockingLayoutCheck.cpp"
     "$root/tests/toolkit/dockingpane/DockingLayoutFuzzer.cpp")
clang++ "${fuzz_fast_flags[@]}" -I"$root" "${src[@]}" -o "$out/docking_fuzzer"
clang++ "${fuzz_asan_flags[@]}" -I"$root" "${src[@]}" -o "$out/docking_fuzzer_asan"
fuzz_run "docking layout" "$out" "$out/docking_fuzzer" "$out/docking_fuzzer_asan" \
    "$(fuzz_seconds 120)" 4096 -- corpus seeds
