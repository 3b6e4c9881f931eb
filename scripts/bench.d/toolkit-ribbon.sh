# UI toolkit ribbon: the test ribbon's committed layout and WM_PRINTCLIENT, apart, at 20 widths
# from 1280 to 249 in theme 6 (images) and theme 3 (markup), beside a wrapping comctl32 toolbar
# of the same commands at the same widths (ms per width, medians of 15, and the ratios); then the
# application menu and a collapsed group's popup (at the widest frame from 420 px down where a
# group of the Home tab is collapsed) from a real click to painted (medians of 12).
if [ -f "$bin/toolkit_ribbon_layout_bench.exe" ]; then
    (cd "$bin" && wine toolkit_ribbon_layout_bench.exe)
fi
