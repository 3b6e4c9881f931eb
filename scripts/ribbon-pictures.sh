#!/usr/bin/env bash
# Pictures of the ribbon host program (toolkit_ribbon_host) on the virtual display, driven by
# real clicks and keys (xdotool), cut to the host's frame:
#   ribbon-theme<T>-<W>.png      the frame at widths 1280, 1000, 800, 600, 400, 300 in theme 6
#                                (images) and theme 3 (markup)
#   ribbon-theme<T>-minimized-popup.png  the ribbon minimised, a click on "Insert" pops its tab
#   ribbon-theme<T>-tips-1.png   Alt pressed: the keyboard tips of tabs, quick access and menu
#   ribbon-theme<T>-tips-2.png   then "H": the tips of the Home tab's controls
#   ribbon-theme<T>-group-popup.png  at 400 pixels a click on the collapsed "Editing" group
#                                opens its popup
#   ribbon-theme<T>-menu.png     a click on the system button opens the application menu
#   ribbon-theme<T>-caption.png  the frame hook on: the ribbon draws the caption
# Usage: ribbon-pictures.sh OUTPUT_FOLDER (after scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
. "$root/scripts/wine-env.sh"
ORVANE_XVFB=1 wine_env_start
cd "$BUILD_DIR/tests/bin"
host=./toolkit_ribbon_host.exe
[ -f "$host" ] || { echo "ribbon-pictures: $host is not built" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"; wine_env_stop' EXIT

run_pid=""
# Starts the host with the options given and waits until it has said where its parts are.
start() {
    : >"$log"
    wine "$host" --exit-after 30000 "$@" >"$log" 2>&1 &
    run_pid=$!
    for _ in $(seq 1 300); do
        grep -q '^shown' "$log" && break
        kill -0 "$run_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q '^shown' "$log"; then
        echo "ribbon-pictures: the host did not come up ($*):" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 1
}

# place NAME: sets L T R B from the host's "place NAME l t r b" line.
place() {
    read -r L T R B < <(tr -d '\r' <"$log" | grep "^place $1 " | head -1 |
        awk '{print $(NF-3), $(NF-2), $(NF-1), $NF}')
}

# Gives the frame the keyboard: a click on its view below the ribbon, the pointer out of the way.
focus() {
    place frame
    xdotool mousemove $(((L + R) / 2)) $((B - 30)) click 1
    sleep 0.3
    xdotool mousemove 1270 1010
    sleep 0.3
}

# shot NAME [EXTRA_BELOW]: the frame's rectangle (and that much below it) into NAME.png.
shot() {
    place frame
    local below=${2:-0}
    local w=$((R - L)) h=$((B - T + below))
    import -display "$DISPLAY" -window root -crop "${w}x${h}+${L}+${T}" +repage "$out/$1.png"
    echo "ribbon-pictures: $out/$1.png"
}

# Ends the host (its frame closes on its own after --exit-after; this does not wait that long).
stop() {
    if [ -n "$run_pid" ]; then
        kill "$run_pid" 2>/dev/null || true
        wait "$run_pid" 2>/dev/null || true
        run_pid=""
    fi
}

for theme in 6 3; do
    for width in 1280 1000 800 600 400 300; do
        left=20
        [ "$width" -gt 1240 ] && left=0
        start --theme "$theme" --width "$width" --height 260 --left "$left"
        shot "ribbon-theme$theme-$width"
        stop
    done

    start --theme "$theme" --width 800 --height 300 --minimized
    focus
    place "tab 1"
    xdotool mousemove $(((L + R) / 2)) $(((T + B) / 2)) click 1
    sleep 1
    xdotool mousemove 1270 1010
    sleep 0.5
    shot "ribbon-theme$theme-minimized-popup"
    stop

    start --theme "$theme" --width 800 --height 300
    focus
    xdotool key alt
    sleep 1
    shot "ribbon-theme$theme-tips-1"
    xdotool key h
    sleep 1
    shot "ribbon-theme$theme-tips-2"
    stop

    start --theme "$theme" --width 400 --height 300
    focus
    place "group 1104"
    xdotool mousemove $(((L + R) / 2)) $(((T + B) / 2)) click 1
    sleep 1
    xdotool mousemove 1270 1010
    sleep 0.5
    shot "ribbon-theme$theme-group-popup"
    stop

    start --theme "$theme" --width 800 --height 480
    focus
    place system
    xdotool mousemove $(((L + R) / 2)) $(((T + B) / 2)) click 1
    sleep 1
    xdotool mousemove 1270 1010
    sleep 0.5
    shot "ribbon-theme$theme-menu"
    stop

    start --theme "$theme" --width 800 --height 300 --hook
    focus
    shot "ribbon-theme$theme-caption"
    stop
done
