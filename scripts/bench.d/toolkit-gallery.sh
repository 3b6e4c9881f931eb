# UI toolkit gallery: 500 colour swatches 32 x 32 with a label every 50, laid out, painted and
# scrolled from top to bottom page by page with a paint each, against a system list view
# (LVS_ICON, 500 items) scrolled by LVM_SCROLL and painted by WM_PRINTCLIENT (medians of 20,
# us), themed and classic.
if [ -f "$bin/toolkit_gallery_bench.exe" ]; then
    (cd "$bin" && wine toolkit_gallery_bench.exe)
    (cd "$bin" && wine_classic wine toolkit_gallery_bench.exe)
fi
