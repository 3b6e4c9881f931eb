#!/usr/bin/env bash
# Pictures of the text-field controls, one theme above the other:
#   controls-combo-open.png          a toolbar with an editable combo showing its grey hint and an
#                                    editable combo with its list open (toolkit_combo_bench --show)
#   controls-edit-theme0-theme3.png  a labelled edit with its hint and a spin field (the edit
#                                    window test's Picture case)
#   gallery-popup-theme0.png, gallery-popup-theme3.png, gallery-popup-theme3-classic.png
#                                    the 500-swatch gallery popup scrolled to the middle, one item
#                                    hot (toolkit_gallery_bench --show)
# Theme 0 and theme 3 draw with the prefix's visual style; the script stops when the prefix has
# none (a prefix whose creation was cut short draws every "themed" picture classic).
# Usage: combo-pictures.sh OUTPUT_FOLDER (after toolkit_combo_bench, toolkit_gallery_bench and
# toolkit_control_edit_window_tests are built).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
. "$root/scripts/wine-env.sh"
if [ -n "${ORVANE_COMBO_BUILD_DIR:-}" ]; then
    export BUILD_DIR="$ORVANE_COMBO_BUILD_DIR" WINEPREFIX="$ORVANE_COMBO_BUILD_DIR/wineprefix"
    export HOME="$ORVANE_COMBO_BUILD_DIR/home"
fi
ORVANE_XVFB=1 wine_env_start
# The classic prefix is made now, not inside the first classic picture's wait.
wine_classic_env >/dev/null
cd "$BUILD_DIR/tests/bin"
tmp=$(mktemp -d)

# run NAME CROP [VAR=VALUE...] -- PROGRAM ARGS: starts the program, takes the picture while it
# shows its window (after SHOT_AT seconds, 4.5 by default), and keeps its output in $tmp/NAME.txt;
# classic with SHOT_CLASSIC=wine_classic.
run() {
    local name=$1 crop=$2
    shift 2
    local vars=()
    while [ "$1" != -- ]; do vars+=("$1"); shift; done
    shift
    ${SHOT_CLASSIC:-} env "${vars[@]}" wine "$@" >"$tmp/$name.txt" 2>/dev/null &
    local pid=$!
    sleep "${SHOT_AT:-4.5}"
    import -display "$DISPLAY" -window root -crop "$crop" +repage "$tmp/$name.png"
    wait "$pid" || true
}

run combo0 520x200+40+40 -- ./toolkit_combo_bench.exe --show 0 --exit-after 6000
run combo3 520x200+40+40 -- ./toolkit_combo_bench.exe --show 3 --exit-after 6000
if ! grep -q "VISUAL_STYLE 1" "$tmp/combo3.txt"; then
    echo "combo-pictures: no visual style is active in $WINEPREFIX; its creation was probably" \
         "cut short (remove it and let wine_env_start make it again)" >&2
    rm -rf "$tmp"
    exit 1
fi
convert "$tmp/combo0.png" "$tmp/combo3.png" -append "$out/controls-combo-open.png"
echo "combo-pictures: $out/controls-combo-open.png"

# The test shows its window for three seconds after about half a second of set-up.
for theme in 0 3; do
    SHOT_AT=2 run "edit$theme" 300x60+60+60 ORVANE_EDIT_SHOT="$tmp" ORVANE_EDIT_THEME="$theme" -- \
        ./toolkit_control_edit_window_tests.exe --gtest_also_run_disabled_tests \
        --gtest_filter=ControlEditWindow.DISABLED_Picture
done
convert "$tmp/edit0.png" "$tmp/edit3.png" -append "$out/controls-edit-theme0-theme3.png"
echo "combo-pictures: $out/controls-edit-theme0-theme3.png"

run gallery0 352x336+18+18 -- ./toolkit_gallery_bench.exe --show 0 --exit-after 6000
run gallery3 352x336+18+18 -- ./toolkit_gallery_bench.exe --show 3 --exit-after 6000
SHOT_CLASSIC=wine_classic run gallery3c 352x336+18+18 -- \
    ./toolkit_gallery_bench.exe --show 3 --exit-after 6000
cp "$tmp/gallery0.png" "$out/gallery-popup-theme0.png"
cp "$tmp/gallery3.png" "$out/gallery-popup-theme3.png"
cp "$tmp/gallery3c.png" "$out/gallery-popup-theme3-classic.png"
echo "combo-pictures: $out/gallery-popup-theme0.png, gallery-popup-theme3.png," \
     "gallery-popup-theme3-classic.png"
rm -rf "$tmp"
