# Pictures left out: the frame-numbers recordings (25 and 30 pictures a second for 20 s, a
# one-picture flash at half past each second) played from disk at normal speed through the
# engine's graph with the engine's sound renderer, as the player plays it. What counts is what
# the X server shows: scripts/screen-watch.c reads the picture's number off the X server every
# 2 ms, from outside Wine (at a real-time priority where the machine allows it, so that the busy
# loops do not hold the measure up; it still waits for the X server), and
# scripts/frames-seen.py prints for each round the pictures seen against the file's, the
# flashes among them, those never shown (the watch looking at least every 10 ms around them),
# those the watch may have missed while it was late itself or the X server answered it late (a
# look read the screen somewhere between its asking and the answer, so an answer held up does
# not date what it read), and the runs of two or more in a row never shown (and never seen
# either way). The program waits for the end as the player's
# window thread does, and prints the pictures its presenter was handed (lines marked
# "program"); ORVANE_BENCH_PROGRAM_WATCH=1 has it read its window through Wine's screen too, as
# this block did before (Wine reads it back from the X server). The block used to wait for the
# end with a poll every 10 ms, and under Wine each of the poll's waits sent the program's
# drawing out to the X server, far more often than the player's window thread does.
# ORVANE_BENCH_ROUNDS rounds (3 by default) of each recording as the machine
# stands, then as many with ORVANE_BENCH_LOAD busy loops beside it (8 by default; 0 for none);
# ORVANE_BENCH_FPS chooses the recordings ("25 30" by default). ORVANE_BENCH_OTHER=<another
# build tree> measures that tree's benchmark program (and so its engine) too, before this
# one's, in each condition.
if [ -f "$bin/frames_drawn_bench.exe" ]; then
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    watcher="$BUILD_DIR/screen-watch"
    if ! cc -O2 -o "$watcher" "$root/scripts/screen-watch.c" -lX11 -lXext; then
        echo "frames-drawn: the screen watch needs a C compiler and Xlib's and XShm's headers"
        exit 1
    fi
    priority=()
    if chrt -f 10 true 2>/dev/null; then
        priority=(chrt -f 10)
    fi
    rounds=${ORVANE_BENCH_ROUNDS:-3}
    builds=("frames_drawn_bench.exe:")
    if [ -n "${ORVANE_BENCH_OTHER:-}" ]; then
        cp "$ORVANE_BENCH_OTHER/tests/bin/frames_drawn_bench.exe" "$bin/frames_drawn_other.exe"
        builds=("frames_drawn_other.exe:the other build, " "frames_drawn_bench.exe:this build, ")
    fi
    frames_drawn() {
        local fps frames looks watch build exe label
        for fps in ${ORVANE_BENCH_FPS:-25 30}; do
            for build in "${builds[@]}"; do
                exe=${build%%:*}
                label=${build#*:}
                frames=$((fps * 20))
                looks="$BUILD_DIR/frames-drawn-$fps.looks"
                echo "- $label$fps pictures a second, $frames pictures;" \
                     "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
                "${priority[@]}" "$watcher" 0 0 >"$looks" &
                watch=$!
                (cd "$bin" && ORVANE_MEDIA="$BUILD_DIR/media" wine "$exe" \
                    "frame-numbers-$fps.wmv" "$frames" "$fps" "$rounds" \
                    "${ORVANE_BENCH_PROGRAM_WATCH:-0}" 2>/dev/null) |
                    tr -d '\r' | sed 's/^/  program /'
                kill -TERM "$watch" 2>/dev/null || true
                wait "$watch" || true
                python3 "$root/scripts/frames-seen.py" "$looks" "$frames" "$fps" "  X server"
                echo "  load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
            done
        done
    }
    echo "-- as the machine stands"
    frames_drawn
    load=${ORVANE_BENCH_LOAD:-8}
    if [ "$load" -gt 0 ]; then
        busy_loops_start "$load" $((rounds * 240 + 240))
        echo "-- with $load busy loops beside it"
        frames_drawn
        busy_loops_stop
    fi
fi
