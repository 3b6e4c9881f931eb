# UI toolkit markup core: the tokenizer's throughput (MB/s of UTF-16 text) and the build of a
# 200-element document per call (parse, then release), under Wine and natively (the
# window-free core built with the host compiler).
if [ -f "$bin/toolkit_markup_parse_bench.exe" ]; then
    echo "under Wine:"
    (cd "$bin" && wine toolkit_markup_parse_bench.exe) | tr -d '\r'
fi
native="$root/build/native-bench"
mkdir -p "$native"
. "$root/scripts/markup-sources.sh"
mapfile -t parse_core < <(markup_portable_sources "$root")
if g++ -std=c++20 -O2 -DNDEBUG -I"$root" "${parse_core[@]}" \
    "$root/tests/toolkit/markup/builder/MarkupParseBench.cpp" -o "$native/markup_parse_bench"; then
    echo "native:"
    "$native/markup_parse_bench"
else
    echo "(native markup parse benchmark did not build)"
fi
