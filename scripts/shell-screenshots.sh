#!/usr/bin/env bash
# Pictures of the player's main frame, taken on Xvfb by driving QVP.exe with real keys and clicks
# (xdotool), themed and classic (the visual style off, in a prefix of its own: wine_classic_env):
#   shell-layout-N-RUN.png       the sample playing in each of the four video layouts (chosen
#                                in View > Video), with the bookmarks and the volume pane
#   shell-view-video-RUN.png     View > Video open
#   shell-jump-open-RUN.png      the toolbar's jump drop-down open
#   shell-fullscreen-open-RUN.png full screen from View > Full screen
#   shell-restart-before-RUN.png / shell-restart-after-RUN.png
#                                a layout chosen by the menus (camera up, bookmarks left), and
#                                the next run of the program starting with it
#   road-NN-*.png                with SHOTS_ROAD=1 only: the main road (scripts/main-road.sh)
# Usage: shell-screenshots.sh [OUT_DIR]   (default: $BUILD_DIR/screenshots/shell)
# With SHOTS_BUILD_DIR set, that build tree is used as it is (nothing is built).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${SHOTS_BUILD_DIR:-}" ]; then
    bash "$root/scripts/build.sh" --target QVP QVPVideo orvane_media desktop_keeper
fi
. "$root/scripts/wine-env.sh"
if [ -n "${SHOTS_BUILD_DIR:-}" ]; then
    BUILD_DIR=$(cd "$SHOTS_BUILD_DIR" && pwd)
    export BUILD_DIR WINEPREFIX="$BUILD_DIR/wineprefix" HOME="$BUILD_DIR/home"
    if [ "$ORVANE_ARCH" = x86_64 ]; then
        wine_launchers "$BUILD_DIR/winebin"
        export PATH="$BUILD_DIR/winebin:$PATH"
    fi
fi
ORVANE_XVFB=1 wine_env_start
out=${1:-$BUILD_DIR/screenshots/shell}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work="$BUILD_DIR/shell-shots"
log="$work/shots.log"
rm -rf "$work"
mkdir -p "$work"
. "$root/scripts/player-shots.sh"

# start RUN_DIR OVERRIDES [ARGS...]: the program from its own folder, its settings beside it.
start_player() {
    local dir=$1 overrides=$2
    shift 2
    if ! run_player "$dir" "$overrides" "$log" "$@"; then
        echo "shell-screenshots: the main window did not show" >&2
        return 1
    fi
    sleep 4
    # No window manager: a click on the caption activates the frame (Wine draws the caption).
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) click 1
    xdotool windowfocus "$main" 2>/dev/null || true
    # The pointer out of the way, so no tip shows.
    xdotool mousemove 1270 1010
    sleep 2
}

new_run() {
    local dir="$work/$1"
    mkdir -p "$dir/settings"
    cp "$BUILD_DIR/bin/QVP.exe" "$BUILD_DIR/bin/QVPVideo.dll" "$dir/"
    if [ -n "${2:-}" ]; then
        printf '<?xml version="1.0" encoding="UTF-8"?>\r\n<QVRSettRoot Vers="1.0"><Settings><QVRSettVers>1.0</QVRSettVers>%s</Settings></QVRSettRoot>\r\n' \
            "$2" >"$dir/settings/QVPSettings.xml"
    fi
    echo "$dir"
}

# The main window with whatever lies over it (video windows, menus), from the screen.
shoot_frame() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1"
    echo "shell-screenshots: $out/$1"
}

shoot_screen() {
    import -window root "$out/$1"
    echo "shell-screenshots: $out/$1"
}

# use_run themed|classic: the programs that follow run in the environment's prefix, or in the
# classic one with the visual style off.
use_run() {
    export WINEPREFIX=$themed_prefix
    unset ORVANE_THEME_RUN
    [ "$1" != classic ] || . "$(wine_classic_env)"
}
themed_prefix=$WINEPREFIX

keys() {
    for k in "$@"; do
        xdotool key --clearmodifiers "$k"
        sleep 1.3
    done
}

# The first program on a fresh display may not get the keyboard: one start and close first.
start_player "$(new_run warm-up "")" "wmvcore=n,b;mscoree,mshtml=" "$sample"
stop_player

# SHOTS_ROAD=1: only the main road (scripts/main-road.sh), one themed run, small copies in
# docs/screenshots with SHOTS_DOCS=1.
if [ "${SHOTS_ROAD:-}" = 1 ]; then
    . "$root/scripts/main-road.sh"
    main_road
    if [ "${SHOTS_DOCS:-}" = 1 ]; then
        for f in "$out"/road-*.png; do
            scale=50%
            case "$f" in
                *fullscreen* | *notepad* | *media-key* | *tray*) scale=35% ;;
                # Dialogs keep their size, to stay readable.
                *dialog* | *typed-time* | *options* | *properties* | *about*) scale=100% ;;
            esac
            convert "$f" -resize "$scale" -colors 128 "PNG8:$root/docs/screenshots/$(basename "$f")"
        done
        echo "shell-screenshots: main road copied into docs/screenshots"
    fi
    exit 0
fi

for run in themed classic; do
    overrides="wmvcore=n,b;mscoree,mshtml="
    use_run "$run"

    # A first run (no settings: the default sizes), each layout chosen in View > Video while the
    # sample plays: camera up, camera only, screen only, camera left.
    dir=$(new_run "layouts-$run" "")
    start_player "$dir" "$overrides" "$sample" /P
    for choice in 2:u 0:c 1:s 3:l; do
        keys alt+v Right "${choice#*:}"
        # Back to the start, so the 20 s sample never runs out before the last picture.
        keys ctrl+Home
        sleep 5
        shoot_frame "shell-layout-${choice%%:*}-$run.png"
    done
    # View > Video: the submenu opens to the right of its item.
    keys alt+v Right
    sleep 1.5
    shoot_frame "shell-view-video-$run.png"
    keys Escape Escape
    # The jump drop-down: the arrow of the toolbar's split button.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + 221)) $((Y + 59))
    sleep 0.5
    xdotool click 1
    sleep 1.5
    shoot_frame "shell-jump-open-$run.png"
    keys Escape
    xdotool mousemove 1270 1010
    stop_player

    # A layout chosen by the menus is where the next run starts.
    dir=$(new_run "restart-$run" "")
    start_player "$dir" "$overrides" "$sample" /P
    keys alt+v Right u
    sleep 1
    keys alt+v b l
    sleep 2
    shoot_frame "shell-restart-before-$run.png"
    stop_player
    start_player "$dir" "$overrides" "$sample" /P
    shoot_frame "shell-restart-after-$run.png"
    stop_player
done

# Full screen from View > Full screen, last: a program that had a full-screen window may take
# long to end and be ended by force, which can leave the next one without the keyboard.
for run in themed classic; do
    overrides="wmvcore=n,b;mscoree,mshtml="
    use_run "$run"
    dir=$(new_run "fullscreen-$run" "")
    start_player "$dir" "$overrides" "$sample" /P
    keys alt+v f
    sleep 2
    shoot_screen "shell-fullscreen-open-$run.png"
    keys Escape
    stop_player
done
use_run themed

# With SHOTS_DOCS=1 the pictures go into docs/screenshots as well, made small (scaled, 8-bit).
if [ "${SHOTS_DOCS:-}" = 1 ]; then
    for f in "$out"/shell-*.png; do
        scale=60%
        case "$f" in *fullscreen*) scale=40% ;; esac
        convert "$f" -resize "$scale" -colors 128 "PNG8:$root/docs/screenshots/$(basename "$f")"
    done
    echo "shell-screenshots: copied into docs/screenshots"
fi
