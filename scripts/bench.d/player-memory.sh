# Player memory by kind of file: the player block's memory cycles (open, play 10 s, File >
# Close, wait 5 s, against the empty player measured at the same moments) on each kind users
# open, as the machine stands and again with ORVANE_BENCH_LOAD busy loops beside it (8 by
# default; 0 for none). The kinds (ORVANE_BENCH_MEMORY_KINDS, names of the list below): the
# one-hour WMV2 recording, the same hour in MS Video 1, two hours, an hour with one video, and
# five files opened in a row while the one before plays, then Ctrl+N. ORVANE_BENCH_MEMORY_CYCLES
# (10 here) and ORVANE_BENCH_MEMORY_ROUNDS (2) as the player block takes them; with
# ORVANE_BENCH_OTHER the other build in the same rounds. ORVANE_BENCH_MEMORY_LOADED_ONLY=1 skips
# the pass as the machine stands.
if [ -f "$bin/player_bench.exe" ]; then
    declare -A memory_files=(
        [wmv2]="hour-wmv2.wmv"
        [msvideo1]="hour-msvideo1.wmv"
        [two-hours]="two-hours-wmv2.wmv"
        [one-video]="hour-one-video.wmv"
        [in-a-row]="hour-wmv2.wmv;hour-msvideo1.wmv;hour-one-video.wmv;two-hours-wmv2.wmv;long-two-video.wmv"
    )
    memory_kinds=${ORVANE_BENCH_MEMORY_KINDS:-wmv2 msvideo1 two-hours one-video in-a-row}
    # A kind misspelt is named before any pass starts, not found at its turn a pass later.
    for kind in $memory_kinds; do
        if [ -z "${memory_files[$kind]+set}" ]; then
            echo "player-memory: no kind '$kind' (kinds: ${!memory_files[*]})" >&2
            exit 2
        fi
    done
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    bash "$root/scripts/make-media.sh" "$BUILD_DIR/media" --bench-memory
    player_memory() {
        local kind
        for kind in $memory_kinds; do
            echo "-- $kind; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
            (cd "$bin" && ORVANE_MEDIA="$BUILD_DIR/media" \
                ORVANE_BENCH_MEMORY_FILE="${memory_files[$kind]}" \
                ORVANE_BENCH_MEMORY_CYCLES="${ORVANE_BENCH_MEMORY_CYCLES:-10}" \
                wine player_bench.exe memory 2>/dev/null) | tr -d '\r'
            echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
        done
    }
    if [ "${ORVANE_BENCH_MEMORY_LOADED_ONLY:-0}" != 1 ]; then
        echo "-- as the machine stands"
        player_memory
    fi
    load=${ORVANE_BENCH_LOAD:-8}
    if [ "$load" -gt 0 ]; then
        busy_loops_start "$load"
        echo "-- with $load busy loops beside it"
        player_memory
        busy_loops_stop
    fi
fi
