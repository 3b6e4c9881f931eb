# Bookmark pane: a real double click on a bookmark of the one-hour presentation (one camera
# colour per segment) to that segment's first frame on the screen, playing and paused, against
# the engine seeking alone in a test host, in the same run.
# ORVANE_BENCH_OTHER=<another build tree> measures that tree's program and engine too, before
# this one's in each round (a copy of its program, engine and benchmark under this tree, on this
# tree's media and Wine prefix); ORVANE_BENCH_ROUNDS rounds, 1 by default.
bookmark_seek() {
    (cd "$1" && ORVANE_MEDIA="$BUILD_DIR/media" wine player_shell_bookmark_seek_bench.exe \
        2>/dev/null) | tr -d '\r'
}
if [ -f "$bin/player_shell_bookmark_seek_bench.exe" ]; then
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    other_bin=""
    if [ -n "${ORVANE_BENCH_OTHER:-}" ]; then
        copy="$BUILD_DIR/bench-other"
        rm -rf "$copy"
        mkdir -p "$copy/bin" "$copy/tests/bin"
        if cp "$ORVANE_BENCH_OTHER/bin/QVP.exe" "$ORVANE_BENCH_OTHER/bin/QVPVideo.dll" \
            "$copy/bin/" &&
            cp "$ORVANE_BENCH_OTHER/tests/bin/player_shell_bookmark_seek_bench.exe" \
                "$copy/tests/bin/"; then
            other_bin="$copy/tests/bin"
        else
            echo "bookmark-seek: $ORVANE_BENCH_OTHER has no program or benchmark to measure"
        fi
    fi
    for round in $(seq 1 "${ORVANE_BENCH_ROUNDS:-1}"); do
        if [ -n "$other_bin" ]; then
            echo "-- round $round, the other build ($ORVANE_BENCH_OTHER)"
            bookmark_seek "$other_bin"
            echo "-- round $round, this build"
        fi
        bookmark_seek "$bin"
    done
fi
