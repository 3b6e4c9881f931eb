# Player shut-down: from the close of the main window to the end of the process after playing
# sample-video1.wmv from disk and from nginx (a peer of scripts/net-peers.sh on loopback), split
# at the trace's "Exit: settings saved".
player_exit() {
    cmake --build "$BUILD_DIR" --target player_exit_bench >/dev/null
    wine_install_standins
    local peers="$BUILD_DIR/net-peers-exit" file="$BUILD_DIR/media/sample-video1.wmv"
    bash "$root/scripts/net-peers.sh" start "$peers" "$BUILD_DIR/media" >/dev/null
    local port
    port=$(awk '$1=="nginx" {print $2}' "$peers/ports")
    (cd "$bin" && wine player_exit_bench.exe "${PLAYER_EXIT_RUNS:-5}" \
        "Z:$(echo "$file" | tr / '\\')" "http://127.0.0.1:$port/sample-video1.wmv" \
        2>/dev/null | tr -d '\r') || true
    bash "$root/scripts/net-peers.sh" stop "$peers"
}
player_exit
