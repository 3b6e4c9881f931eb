# UI toolkit markup layout: a grid document of some 200 elements (panels, gradient borders,
# shapes, text blocks) parsed, measured, arranged and rendered per call on a 32-bit memory DC,
# with GDI+ and with GDI, and repainted with its layout cached; under Wine. ORVANE_BENCH_SHOT (a
# Windows path) asks for the pictures of the document as BMP files there.
if [ -f "$bin/toolkit_markup_layout_bench.exe" ]; then
    (cd "$bin" && wine toolkit_markup_layout_bench.exe)
fi
