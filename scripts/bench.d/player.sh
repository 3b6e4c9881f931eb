# Player: start-up to the shown main window with the whole shell against a bare Win32 program
# (alternating in one run; target: at most 2x), the slowest start-up steps from the player's
# trace, then private bytes, working set and resident set of the player over five cycles of
# opening, playing and closing a one-hour recording of the users' kind (hour-wmv2.wmv, made on
# demand), against the empty player and the bare program measured at the same moments.
player_startup_and_memory() {
    [ -f "$bin/player_bench.exe" ] || return 0
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    (cd "$bin" && ORVANE_MEDIA="$BUILD_DIR/media" wine player_bench.exe 2>/dev/null) | tr -d '\r'
}
player_startup_and_memory
