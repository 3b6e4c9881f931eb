#!/usr/bin/env bash
# Screenshots of the command bars' host program: "View > Video" opened by keyboard (F10, Right,
# Down, Right; underlines shown; checked items), File with the greyed Close hot, a hot toolbar
# button beside checked and greyed ones, and the second toolbar's "Add or Remove Buttons" list
# (Close ticked, Open unticked), in theme 0, theme 3 with the prefix's visual style, and theme 3
# with the visual style off (wine_classic). Taken from the virtual display
# (popups are plain windows there) and cut to the host's corner of the screen. Then the keyboard
# tips of the bars' test frame (Alt, then F for the File menu) as their tests show them, theme 3
# with the visual style and without it.
# Usage: bars-host-pictures.sh OUTPUT_FOLDER (after scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
. "$root/scripts/wine-env.sh"
if [ -n "${ORVANE_BARS_BUILD_DIR:-}" ]; then
    export BUILD_DIR="$ORVANE_BARS_BUILD_DIR" WINEPREFIX="$ORVANE_BARS_BUILD_DIR/wineprefix"
    export HOME="$ORVANE_BARS_BUILD_DIR/home"
fi
ORVANE_XVFB=1 wine_env_start
# The classic prefix is made now, not inside the first classic picture's wait.
wine_classic_env >/dev/null
cd "$BUILD_DIR/tests/bin"
shot() {  # name theme demo [wine_classic]
    local name=$1 theme=$2 demo=$3
    shift 3
    "$@" wine ./toolkit_bars_host.exe --theme "$theme" --demo "$demo" --exit-after 6000 \
        >/dev/null 2>&1 &
    local pid=$!
    sleep 4.5
    import -display "$DISPLAY" -window root -crop 560x300+0+0 +repage "$out/$name.png"
    wait "$pid" || true
    echo "bars-host-pictures: $out/$name.png"
}
for demo in menu file hot addremove; do
    shot bars-host-theme0-$demo 0 $demo
    shot bars-host-theme3-$demo 3 $demo
    shot bars-host-theme3-classic-$demo 3 $demo wine_classic
done
tips=$(mktemp -d)
for run in themed classic; do
    classic=
    suffix=
    [ "$run" = classic ] && classic=wine_classic suffix=-classic
    rm -f "$tips"/*.bmp
    $classic env ORVANE_THEME_RUN=$run ORVANE_SCREENSHOT_DIR="$(winepath -w "$tips")" \
        wine ./toolkit_frame_tests.exe \
        --gtest_filter='KeyboardTips.AltShows*:KeyboardTips.ALetterOpens*' >/dev/null 2>&1 || true
    for name in menubar file; do
        convert "$tips/keyboard-tips-$name.bmp" "$out/keyboard-tips-$name-theme3$suffix.png"
        echo "bars-host-pictures: $out/keyboard-tips-$name-theme3$suffix.png"
    done
done
rm -rf "$tips"
