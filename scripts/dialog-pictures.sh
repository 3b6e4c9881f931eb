#!/usr/bin/env bash
# Pictures of the player's dialogs as QVP.exe shows them on Xvfb, driven by real keys (xdotool),
# themed and classic (the visual style off, in a prefix of its own: wine_classic_env):
#   dialog-settings-N-RUN.png   the settings dialog, page N (1 General ... 5) chosen in its list
#   dialog-jump-RUN.png, dialog-properties-RUN.png, dialog-about-RUN.png, dialog-url-RUN.png,
#   dialog-open-RUN.png         the jump, properties, about, open URL and open dialogs
# Usage: dialog-pictures.sh OUT_DIR [RUN...]   (after scripts/build.sh; RUN themed or classic,
# both by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
shift
runs=(themed classic)
[ $# -eq 0 ] || runs=("$@")
. "$root/scripts/wine-env.sh"
ORVANE_XVFB=1 wine_env_start
work="$BUILD_DIR/dialog-shots"
rm -rf "$work"
mkdir -p "$work"
. "$root/scripts/player-shots.sh"

start_player() {  # RUN OVERRIDES
    local dir="$work/$1" args=("$sample")
    # DIALOG_NO_FILE=1: the program starts empty (no video windows over its dialogs).
    [ -z "${DIALOG_NO_FILE:-}" ] || args=()
    mkdir -p "$dir/settings"
    cp "$BUILD_DIR/bin/QVP.exe" "$BUILD_DIR/bin/QVPVideo.dll" "$dir/"
    run_player "$dir" "$2" "$work/shots.log" "${args[@]}" ||
        { echo "dialog-pictures: the main window did not show" >&2; return 1; }
    sleep 3
    # No window manager: a click on the caption activates the frame.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) click 1
    xdotool windowfocus "$main" 2>/dev/null || true
    xdotool mousemove 1270 1010
    sleep 1.5
}

keys() {
    for k in "$@"; do
        xdotool key --clearmodifiers "$k"
        sleep 1
    done
}

shoot() {  # NAME-REGEX FILE
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    if [ -z "$id" ]; then
        echo "dialog-pictures: no window named /$1/ for $2" >&2
        return 0
    fi
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$2"
    echo "dialog-pictures: $out/$2"
}

themed_prefix=$WINEPREFIX
for run in "${runs[@]}"; do
    overrides="wmvcore=n,b;mscoree,mshtml="
    export WINEPREFIX=$themed_prefix
    unset ORVANE_THEME_RUN
    [ "$run" != classic ] || . "$(wine_classic_env)"
    # A program started after another one ended may not get the keyboard: one start and close.
    start_player "warm-up-$run" "$overrides"
    stop_player
    start_player "$run" "$overrides"
    # The toolbar's Settings button (the last one).
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + 243)) $((Y + 58)) click 1
    xdotool mousemove 1270 1010
    sleep 3
    [ -z "${DIALOG_DEBUG:-}" ] || import -window root "$out/debug-$run.png"
    for page in 1 2 3 4 5; do
        # The page list on the left: one click on the page's name.
        id=$(xdotool search --onlyvisible --name 'Configuration$' 2>/dev/null | tail -1 || true)
        if [ -n "$id" ]; then
            eval "$(xdotool getwindowgeometry --shell "$id")"
            xdotool mousemove $((X + 50)) $((Y + 42 + 16 * (page - 1))) click 1
            xdotool mousemove 1270 1010
            sleep 1.5
        fi
        shoot 'Configuration$' "dialog-settings-$page-$run.png"
    done
    keys Escape
    keys ctrl+j
    shoot '^Jump to time$' "dialog-jump-$run.png"
    keys Escape
    keys alt+Return
    shoot '^Presentation properties$' "dialog-properties-$run.png"
    keys Escape
    keys alt+h a
    shoot '^About' "dialog-about-$run.png"
    keys Escape
    keys alt+f u
    shoot 'URL' "dialog-url-$run.png"
    keys Escape
    keys ctrl+o
    shoot '^Open$' "dialog-open-$run.png"
    keys Escape
    stop_player
done
# The environment's own prefix again, for the server the exit trap ends.
export WINEPREFIX=$themed_prefix
