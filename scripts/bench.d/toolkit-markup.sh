# UI toolkit markup: a rich-edit tip (format, text, extent, draw) per call beside DrawText
# measuring and drawing the same text; a markup tip (text block with a bold run and a line
# break: parse, measure, arrange, render) beside DrawText of its text; and a 200-panel markup
# document parsed, measured and arranged per call, under Wine and natively (the window-free
# core built with the host compiler).
if [ -f "$bin/toolkit_markup_bench.exe" ]; then
    (cd "$bin" && wine toolkit_markup_bench.exe)
fi
native="$root/build/native-bench"
mkdir -p "$native"
. "$root/scripts/markup-sources.sh"
mapfile -t markup_core < <(markup_portable_sources "$root")
if g++ -std=c++20 -O2 -DNDEBUG -I"$root" "${markup_core[@]}" \
    "$root/tests/toolkit/markup/MarkupPanelBenchNative.cpp" -o "$native/markup_panel_bench"; then
    "$native/markup_panel_bench"
else
    echo "(native markup benchmark did not build)"
fi
