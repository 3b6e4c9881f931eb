# Pictures left out: the frame-numbers recording (600 pictures, 30 a second, a one-picture flash
# at half past each second) played from disk at normal speed through the engine's graph with
# the engine's sound renderer, as the player plays it; each round prints the pictures read off
# the screen against the file's, the flashes among them, the pictures the presenter was handed,
# those never drawn (with the watch looking at least every 10 ms around them) and those the
# watch may have missed while it was late itself. ORVANE_BENCH_ROUNDS rounds (3 by default) as
# the machine stands, then as many with ORVANE_BENCH_LOAD busy loops beside it (8 by default;
# 0 for none).
if [ -f "$bin/frames_drawn_bench.exe" ]; then
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    rounds=${ORVANE_BENCH_ROUNDS:-3}
    frames_drawn() {
        echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
        (cd "$bin" && ORVANE_MEDIA="$BUILD_DIR/media" wine frames_drawn_bench.exe \
            frame-numbers.wmv 600 "$rounds" 2>/dev/null) | tr -d '\r'
        echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
    }
    echo "-- as the machine stands"
    frames_drawn
    load=${ORVANE_BENCH_LOAD:-8}
    if [ "$load" -gt 0 ]; then
        loops=()
        for _ in $(seq 1 "$load"); do
            timeout $((rounds * 60 + 60)) bash -c 'while :; do :; done' &
            loops+=("$!")
        done
        echo "-- with $load busy loops beside it"
        frames_drawn
        for pid in "${loops[@]}"; do
            kill "$pid" 2>/dev/null || true
        done
    fi
fi
