# UI toolkit frame hook: one non-client paint of a hooked 640 x 420 frame with theme 3's frame
# painter, with the image painter over the toolkit's own images and with a painter that only
# fills, beside Wine's own frame (medians of 300, us).
if [ -f "$bin/toolkit_frame_skin_bench.exe" ]; then
    (cd "$bin" && wine toolkit_frame_skin_bench.exe)
fi
