# UI toolkit docking auto-hide: the time from a click on a pane's tab on the edge panel until
# its window is fully out (eight 16 ms steps) and the slowest step's paint, against the nominal
# slide and one paint of the docked container; themed and classic.
if [ -f "$bin/toolkit_docking_autohide_bench.exe" ]; then
    (cd "$bin" && wine toolkit_docking_autohide_bench.exe)
    (cd "$bin" && wine_classic wine toolkit_docking_autohide_bench.exe)
fi
