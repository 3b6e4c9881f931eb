# UI toolkit docking drag: microseconds per mouse move in the drag loop (target search over 20
# docked containers and 3 floating frames, and the preview), XOR outline, translucent preview
# and translucent with stickers, against moving one plain popup window per move in the same
# run; themed and classic.
if [ -f "$bin/toolkit_docking_drag_bench.exe" ]; then
    (cd "$bin" && wine toolkit_docking_drag_bench.exe)
    (cd "$bin" && wine_classic wine toolkit_docking_drag_bench.exe)
fi
