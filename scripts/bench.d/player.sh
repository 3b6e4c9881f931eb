# Player: start-up to the shown main window with the whole shell against a bare Win32 program
# (alternating in one run; target: at most 2x), the slowest start-up steps from the player's
# trace, then working set and private bytes with the one-hour presentation playing 10 s beside
# the bare program and the empty player.
player_startup_and_memory() {
    [ -f "$bin/player_bench.exe" ] || return 0
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    (cd "$bin" && ORVANE_MEDIA="$BUILD_DIR/media" wine player_bench.exe 2>/dev/null) | tr -d '\r'
}
player_startup_and_memory
