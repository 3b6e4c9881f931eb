# The window's answers while a presentation opens: the longest wait of a question (WM_NULL every
# 50 ms) between the trace's "File open:" and "Play from", on the damaged-file test's files, the
# samples and the one-hour presentation with 300 markers, started with "/P"; and the sample
# handed to a copy that plays a URL from nginx (a peer of scripts/net-peers.sh), from the
# trace's "Hand-over received" on.
# ORVANE_BENCH_OTHER=<another build tree> measures that tree's program and engine too, in turn
# with this one's on each file (a copy under this tree, on this tree's media and Wine prefix);
# ORVANE_BENCH_ROUNDS rounds (2 by default); ORVANE_BENCH_LOAD=<n> keeps n busy loops running
# beside it.
player_open() {
    cmake --build "$BUILD_DIR" --target player_open_answer_bench >/dev/null
    wine_install_standins
    local programs=("$(winepath -w "$BUILD_DIR/bin/QVP.exe")")
    if [ -n "${ORVANE_BENCH_OTHER:-}" ]; then
        local copy="$BUILD_DIR/bench-open-other"
        rm -rf "$copy"
        mkdir -p "$copy"
        if cp "$ORVANE_BENCH_OTHER/bin/QVP.exe" "$ORVANE_BENCH_OTHER/bin/QVPVideo.dll" "$copy/"; then
            programs=("$(winepath -w "$copy/QVP.exe")" "${programs[@]}")
        else
            echo "player-open: $ORVANE_BENCH_OTHER has no program to measure"
        fi
    fi
    local files=() name
    for name in damaged-duration-years damaged-duration-days damaged-duration-longer \
        damaged-object-size damaged-packets sample sample-video1 hour-300-markers; do
        files+=("$(winepath -w "$BUILD_DIR/media/$name.wmv")")
    done
    local peers="$BUILD_DIR/net-peers-open-bench"
    if bash "$root/scripts/net-peers.sh" start "$peers" "$BUILD_DIR/media" >/dev/null; then
        local port
        port=$(awk '$1=="nginx" {print $2}' "$peers/ports")
        files+=("http://127.0.0.1:$port/sample-video1.wmv|$(winepath -w "$BUILD_DIR/media/sample.wmv")")
    else
        echo "player-open: no network peers, no open after a URL"
    fi
    busy_loops_start "${ORVANE_BENCH_LOAD:-0}"
    echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) (${#busy_loops[@]} busy loops added)"
    (cd "$bin" && wine player_open_answer_bench.exe "${ORVANE_BENCH_ROUNDS:-2}" \
        "${programs[@]}" "${files[@]}" 2>/dev/null | tr -d '\r') || true
    echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
    busy_loops_stop
    bash "$root/scripts/net-peers.sh" stop "$peers"
}
player_open
