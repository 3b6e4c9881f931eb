# Sourced by the picture scripts that start QVP.exe themselves (after wine-env.sh and
# wine_env_start): Windows paths of Unix files, the sample presentation, and stopping the one
# running player so that it stores its settings and layout first; starting one and waiting for its
# main window. Sets the EXIT trap.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
sample=$(winpath "$BUILD_DIR/media/sample.wmv")

player_pid=""
# run_player DIR OVERRIDES LOG [ARGS...]: QVP.exe from its own folder, its settings beside it,
# in the background; sets player_pid, and main to its shown main window. Fails when no main
# window showed within 30 s.
run_player() {
    local dir=$1 overrides=$2 log=$3
    shift 3
    (cd "$dir" && ORVANE_SETTINGS_DIR=$(winpath "$dir/settings") ORVANE_MSGBOX_ANSWER=1 \
        WINEDLLOVERRIDES="$overrides" wine ./QVP.exe "$@" >>"$log" 2>&1) &
    player_pid=$!
    main=""
    for _ in $(seq 1 300); do
        main=$(xdotool search --onlyvisible --name 'sample\.wmv|Orvane Presentation Player|^Untitled$' \
               2>/dev/null | head -1 || true)
        [ -n "$main" ] && return 0
        sleep 0.1
    done
    return 1
}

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
