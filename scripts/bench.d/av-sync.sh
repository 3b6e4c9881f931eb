# Picture against sound: the flash-and-click recording played from disk at normal speed with
# the system's sound renderer, how far each flash is drawn behind (positive) or ahead of its
# click as DirectSound hands it to the sound device (and as the device puts it out, after what
# it still held), both on the graph's clock, less the file's own distance; and the position
# the engine reports as each flash is drawn less the flash's time (the player's counter against
# the picture). Median, least and most of each, and the worst reading against the target (at
# most 45 ms behind and 125 ms ahead); the clicks counted against the flashes show sound the
# renderer skipped or played twice, and the file's clicks that never reached the device are
# counted as lost. Then the sound as the renderer gets it: the
# clicks' time stamps against the file, the clicks handed to the device against their time
# stamps, the samples' lead and any break between their stamps.
# ORVANE_BENCH_OTHER=<another build tree> measures that tree's benchmark (and so its engine)
# too, before this one's in each round; ORVANE_BENCH_ROUNDS rounds (2 by default), each one
# play of 12 s; ORVANE_BENCH_LOAD=<n> keeps n busy loops running beside it (8 by default: what
# the picture and the sound must stand is a loaded machine's start). The sound goes to
# the environment's sound server (scripts/wine-env.sh); ORVANE_PULSE=0 plays it on ALSA's null
# device instead, which takes sound faster than real time (the pace each round prints).
av_sync() {
    (cd "$1" && ORVANE_MEDIA="$BUILD_DIR/media" wine av_sync_bench.exe flash-click.wmv 1 \
        2>/dev/null) | tr -d '\r'
}
if [ -f "$bin/av_sync_bench.exe" ]; then
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    other_bin=""
    if [ -n "${ORVANE_BENCH_OTHER:-}" ]; then
        copy="$BUILD_DIR/bench-av-other"
        rm -rf "$copy"
        mkdir -p "$copy"
        if cp "$ORVANE_BENCH_OTHER/tests/bin/av_sync_bench.exe" "$copy/"; then
            # Its engine is linked in; the Windows Media stand-ins are this tree's.
            cp "$bin"/*.dll "$copy/" 2>/dev/null || true
            other_bin="$copy"
        else
            echo "av-sync: $ORVANE_BENCH_OTHER has no benchmark to measure"
        fi
    fi
    loops=()
    end_loops() {
        for pid in "${loops[@]}"; do
            kill "$pid" 2>/dev/null || true
        done
    }
    # They end with the block, and on their own after the longest it takes should the block be
    # killed outright.
    trap end_loops EXIT
    rounds=${ORVANE_BENCH_ROUNDS:-2}
    for _ in $(seq 1 "${ORVANE_BENCH_LOAD:-8}"); do
        timeout $((rounds * 2 * 120 + 60)) bash -c 'while :; do :; done' &
        loops+=("$!")
    done
    echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) (${#loops[@]} busy loops added)"
    echo "sound server: ${PULSE_SERVER:-none, the ALSA null device}"
    for round in $(seq 1 "$rounds"); do
        if [ -n "$other_bin" ]; then
            echo "-- round $round, the other build ($ORVANE_BENCH_OTHER)"
            av_sync "$other_bin"
            echo "-- round $round, this build"
        fi
        av_sync "$bin"
    done
    echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
    end_loops
fi
