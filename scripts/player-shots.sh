# Sourced by the picture scripts that start QVP.exe themselves (after wine-env.sh and
# wine_env_start): Windows paths of Unix files, the sample presentation, and stopping the one
# running player so that it stores its settings and layout first. Sets the EXIT trap.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
sample=$(winpath "$BUILD_DIR/media/sample.wmv")

player_pid=""
stop_player() {
    [ -n "$player_pid" ] || return 0
    # The close command lets the program store its settings and layout.
    wine taskkill /IM QVP.exe >/dev/null 2>&1 || true
    for _ in $(seq 1 100); do
        kill -0 "$player_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$player_pid" 2>/dev/null; then
        wine taskkill /F /IM QVP.exe >/dev/null 2>&1 || true
    fi
    wait "$player_pid" 2>/dev/null || true
    player_pid=""
}
trap 'stop_player; wine_env_stop' EXIT
