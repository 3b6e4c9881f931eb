# UI toolkit frame painters: one non-client paint of a shown 640 x 420 frame by Wine's own
# WM_NCPAINT, by the system frame painter (markup) and by the image painter without images,
# drawn into the window DC and into a memory DC (medians of 300, us, and ratios to Wine's own).
if [ -f "$bin/toolkit_frame_paint_bench.exe" ]; then
    (cd "$bin" && wine toolkit_frame_paint_bench.exe)
fi
