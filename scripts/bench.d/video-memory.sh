# Video engine memory: private bytes and working set of a process playing the one-hour
# presentation with the clock off (as fast as it decodes; both videos shown, the sound into a
# null renderer), through the engine's graph and through a bare filter graph of Wine's own
# (RenderFile, Run) on the same file. First its first 10 minutes, sampled at each tenth of the
# run, then the whole hour; the 20-second sample opened beside the hour gives what grows with
# the length once opened. A limited run prints its pace: near 1x, something paced the graph.
# Last, three cycles of open, play 10 s in real time and close through the engine on the one-hour
# recording of the users' kind, with what its heaps and private memory hold after the closes.
if [ -f "$bin/video_memory_bench.exe" ]; then
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    _win() { echo "Z:$(echo "$1" | tr / '\\')"; }
    hour=$(_win "$BUILD_DIR/media/hour-markers.wmv")
    short=$(_win "$BUILD_DIR/media/sample-video1.wmv")
    for run in "engine $hour 600" "graph $hour 600" "engine $hour" "graph $hour" \
               "engine $short" "graph $short"; do
        set -- $run
        what="$1, $(basename "$(echo "$2" | tr '\\' /)"), ${3:-all} s"
        echo "-- $what"
        (cd "$bin" && wine video_memory_bench.exe "$@" 2>/dev/null | tr -d '\r')
    done
    echo "-- cycles, hour-wmv2.wmv, 3 times open, play 10 s, close"
    (cd "$bin" && wine video_memory_bench.exe cycles "$(_win "$BUILD_DIR/media/hour-wmv2.wmv")" 3 \
        2>/dev/null | tr -d '\r')
fi
