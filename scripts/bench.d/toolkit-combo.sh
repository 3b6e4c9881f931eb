# UI toolkit combo box: a toolbar combo of 1000 items opened (shown and painted) and closed, and
# one keystroke completing typed text to the last item (timed alone, and with the typed text set
# before it), against a system CBS_DROPDOWN combo of the same items in the same run (medians of
# 20, us), themed and classic.
if [ -f "$bin/toolkit_combo_bench.exe" ]; then
    (cd "$bin" && wine toolkit_combo_bench.exe)
    (cd "$bin" && wine_classic wine toolkit_combo_bench.exe)
fi
