#!/usr/bin/env bash
# Pictures of what a user sees, taken on Xvfb: the player playing the sample presentation
# (both videos in their windows), then full screen with its control panel after a double-click
# on the screen video and a move of the mouse, the toolkit's showcases, the ribbon host
# (scripts/ribbon-pictures.sh) and the main road (scripts/main-road.sh).
# Written to build/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
. "$root/scripts/wine-env.sh"
ORVANE_XVFB=1 wine_env_start
# The classic prefix is made now, not inside the first classic picture's wait.
wine_classic_env >/dev/null
out="$BUILD_DIR/screenshots"
mkdir -p "$out"
sample=$(winepath -w "$BUILD_DIR/media/sample.wmv" 2>/dev/null)

cd "$BUILD_DIR/bin"
wine ./QVP.exe "$sample" /P >"$BUILD_DIR/screenshots.log" 2>&1 &
player=$!
close_player() {
    wine taskkill /IM QVP.exe >/dev/null 2>&1 || true
    for _ in $(seq 1 50); do
        kill -0 "$player" 2>/dev/null || return 0
        sleep 0.1
    done
    wine taskkill /F /IM QVP.exe >/dev/null 2>&1 || true
}
trap 'close_player; wine_env_stop' EXIT

sleep 5
import -window root "$out/playing.png"
echo "screenshots: $out/playing.png"

screen=$(xdotool search --name '^Screen$' | head -1)
if [ -z "$screen" ]; then
    echo "screenshots: no screen video window found" >&2
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$screen")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.3
xdotool click --repeat 2 --delay 80 1
sleep 2
# Two moves at different points bring the panel up.
xdotool mousemove 400 300
sleep 0.3
xdotool mousemove 420 320
sleep 1
import -window root "$out/fullscreen-panel.png"
echo "screenshots: $out/fullscreen-panel.png"

# The showcases below close themselves 6 s after their window appears; on a loaded machine that
# can be well after the start, so each picture waits for its window (up to 30 s) and its paint.
# showcase_shot [wine_classic] EXE TITLE FILE [window]: the screen, or with "window" the window.
showcase_shot() {
    local classic=
    [ "$1" = wine_classic ] && { classic=$1; shift; }
    local exe=$1 title=$2 file=$3 what=${4:-root} id=
    $classic wine "./$exe" >>"$BUILD_DIR/screenshots.log" 2>&1 &
    local shown=$!
    for _ in $(seq 1 150); do
        id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && break
        sleep 0.2
    done
    sleep 1.5
    if [ -n "$id" ] && [ "$what" = window ]; then
        import -window "$id" "$file"
    else
        import -window root "$file"
    fi
    echo "screenshots: $file"
    [ -n "$id" ] || echo "screenshots: $exe showed no window \"$title\"" >&2
    wait "$shown" || true
}

# The tab strips and the native docking theme's captions, every docking theme's captions
# (active and inactive), and the tab appearances 0-9 in the default and the native colour set,
# themed and classic (the visual style off, wine_classic), each in a window of its own.
close_player
cd "$BUILD_DIR/tests/bin"
for run in themed classic; do
    classic=
    [ "$run" = classic ] && classic=wine_classic
    showcase_shot $classic toolkit_docking_showcase.exe '^Tabs and docking captions$' \
        "$out/tabs-docking-$run.png"
    showcase_shot $classic toolkit_docking_themes_showcase.exe '^Docking themes$' \
        "$out/docking-themes-$run-full.png"
    convert "$out/docking-themes-$run-full.png" -crop 820x1010+0+0 +repage \
        "$out/docking-themes-$run.png"
    rm -f "$out/docking-themes-$run-full.png"
    showcase_shot $classic toolkit_tab_appearance_showcase.exe '^Tab appearances$' \
        "$out/tabs-appearances-$run.png" window
done

# The main road: one run of the player from its start through the open dialog, playback, a
# step, speed, bookmark, typed time, full screen, a shortcut, a hot key and a media key with
# notepad in front, the tray and the settings, with small copies in docs/screenshots. The
# display and Wine of this script end first: that run starts its own.
trap - EXIT
close_player
wine_env_stop
# The ribbon host's pictures, with a display and Wine of their own (scripts/ribbon-pictures.sh).
bash "$root/scripts/ribbon-pictures.sh" "$out/ribbon" ||
    echo "screenshots: the ribbon pictures failed" >&2
SHOTS_BUILD_DIR="$BUILD_DIR" SHOTS_ROAD=1 SHOTS_DOCS=1 \
    bash "$root/scripts/shell-screenshots.sh" "$out/road"
