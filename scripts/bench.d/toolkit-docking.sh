# UI toolkit docking panes: a saved layout of 50 panes in 20 tabbed containers from XML text to
# a laid-out, painted frame with the time of each step (XML parse, layout read, SetLayout,
# relayout, paint); layouts of 100, 300, 1000 and 4000 panes in one tabbed container loaded and
# reloaded (the time must grow linearly, at most 2 s); and 20 docked panes resized through 100
# sizes beside a plain frame placing as many children in one DeferWindowPos batch (ms and
# ratio), themed and classic.
if [ -f "$bin/toolkit_docking_bench.exe" ]; then
    (cd "$bin" && wine toolkit_docking_bench.exe 100 300 1000 4000)
    (cd "$bin" && wine_classic wine toolkit_docking_bench.exe 100 300 1000 4000)
fi
