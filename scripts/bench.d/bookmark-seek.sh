# Bookmark pane: a real double click on a bookmark of the one-hour presentation (one camera
# colour per segment) to that segment's first frame on the screen, playing and paused, against
# the engine seeking alone in a test host, in the same run.
if [ -f "$bin/player_shell_bookmark_seek_bench.exe" ]; then
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    (cd "$bin" && ORVANE_MEDIA="$BUILD_DIR/media" wine player_shell_bookmark_seek_bench.exe 2>/dev/null) |
        tr -d '\r'
fi
