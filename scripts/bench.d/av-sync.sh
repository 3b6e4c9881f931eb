# Picture against sound: the flash-and-click recording played from disk at normal speed, in
# each round with the system's DirectSound renderer (as the engine had it before) and with the
# engine's own sound renderer, whose clock follows the device; how far each flash is drawn
# behind (positive) or ahead of its click as DirectSound hands it to the sound device (and as
# the device puts it out, after what it still held), both on the graph's clock, less the file's own distance; and the position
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
# device instead, which takes sound faster than real time (the pace each round prints). With a
# sound server its sink is recorded too, and the clicks it played are printed with their times
# (a gap of two seconds is a click lost on the way). ORVANE_BENCH_NO_WATCH=1 measures the sound
# without watching the screen. ORVANE_BENCH_STALL=<seconds> pauses the environment's sound
# server that long, 3 s into each play (ORVANE_BENCH_STALL_AT), as a server starved or stopped
# for a while leaves the device: the flashes after it show whether picture and sound come back
# together.
# With a sound server, its sink's monitor is recorded too and the clicks that reached the sink
# counted: what the device client was handed against what the server played.
av_sync() {
    local sink_rec=""
    local rec_pid=""
    if [ -n "${PULSE_SERVER:-}" ] && command -v parec >/dev/null 2>&1; then
        sink_rec=$(mktemp /tmp/orvane-av-sink.XXXXXX)
        parec -d orvane_null.monitor --format=s16le --channels=2 --rate=44100 --raw \
            >"$sink_rec" 2>/dev/null &
        rec_pid=$!
    fi
    local stall_pid=""
    rm -f "$1/av-sync-playing"
    if [ -n "${ORVANE_BENCH_STALL:-}" ] && [ -n "${_wine_pulse_pid:-}" ]; then
        (
            # An older benchmark leaves no mark: its play begins some seconds after Wine starts.
            for _ in $(seq 1 60); do
                [ -f "$1/av-sync-playing" ] && break
                sleep 0.1
            done
            sleep "${ORVANE_BENCH_STALL_AT:-3}"
            kill -STOP "$_wine_pulse_pid" 2>/dev/null || exit 0
            sleep "$ORVANE_BENCH_STALL"
            kill -CONT "$_wine_pulse_pid"
        ) &
        stall_pid=$!
        echo "  the sound server stalls ${ORVANE_BENCH_STALL} s, ${ORVANE_BENCH_STALL_AT:-3} s into the play"
    fi
    (cd "$1" && ORVANE_MEDIA="$BUILD_DIR/media" ORVANE_BENCH_RENDERER="${2:-own}" \
        wine av_sync_bench.exe flash-click.wmv 1 2>/dev/null) | tr -d '\r'
    if [ -n "$stall_pid" ]; then
        wait "$stall_pid" 2>/dev/null || true
        kill -CONT "$_wine_pulse_pid" 2>/dev/null || true
    fi
    rm -f "$1/av-sync-playing"
    if [ -n "$rec_pid" ]; then
        kill "$rec_pid" 2>/dev/null || true
        wait "$rec_pid" 2>/dev/null || true
        python3 - "$sink_rec" <<'COUNT'
import struct, sys
data = open(sys.argv[1], "rb").read()
frames = len(data) // 4
left = struct.unpack("<%dh" % (frames * 2), data[:frames * 4])[0::2]
onsets, loud, quiet = [], False, 0
for i, v in enumerate(left):
    hot = abs(v) > 3276
    if hot and not loud:
        onsets.append(i / 44.1)
    quiet = 0 if hot else quiet + 1
    loud = hot or (loud and quiet < 64)
print("  the sound server's sink played %d clicks in %.1f s, ms after the first:%s" % (
    len(onsets), frames / 44100.0, "".join(" %.0f" % (t - onsets[0]) for t in onsets)))
COUNT
        rm -f "$sink_rec"
    fi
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
    # They end with the block, and on their own after the longest it takes should the block be
    # killed outright.
    trap busy_loops_stop EXIT
    rounds=${ORVANE_BENCH_ROUNDS:-2}
    busy_loops_start "${ORVANE_BENCH_LOAD:-8}" $((rounds * 2 * 120 + 60))
    echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) (${#busy_loops[@]} busy loops added)"
    echo "sound server: ${PULSE_SERVER:-none, the ALSA null device}"
    for round in $(seq 1 "$rounds"); do
        if [ -n "$other_bin" ]; then
            echo "-- round $round, the other build ($ORVANE_BENCH_OTHER)"
            av_sync "$other_bin"
            echo "-- round $round, this build"
        fi
        echo "-- round $round, the system's renderer"
        av_sync "$bin" system
        echo "-- round $round, the engine's renderer"
        av_sync "$bin" own
    done
    echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
    busy_loops_stop
fi
