#!/usr/bin/env bash
# Pictures of a toolbar with an editable combo showing its grey hint and an editable combo with
# its list open ("toolkit_combo_bench --show THEME"), drawn by theme 0 and by theme 3 with the
# prefix's visual style, one above the other.
# Usage: combo-pictures.sh OUTPUT_FOLDER (after toolkit_combo_bench is built).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
. "$root/scripts/wine-env.sh"
if [ -n "${ORVANE_COMBO_BUILD_DIR:-}" ]; then
    export BUILD_DIR="$ORVANE_COMBO_BUILD_DIR" WINEPREFIX="$ORVANE_COMBO_BUILD_DIR/wineprefix"
    export HOME="$ORVANE_COMBO_BUILD_DIR/home"
fi
ORVANE_XVFB=1 wine_env_start
cd "$BUILD_DIR/tests/bin"
tmp=$(mktemp -d)
shot() {  # name theme
    wine ./toolkit_combo_bench.exe --show "$2" --exit-after 6000 >/dev/null 2>&1 &
    local pid=$!
    sleep 4.5
    import -display "$DISPLAY" -window root -crop 520x200+40+40 +repage "$tmp/$1.png"
    wait "$pid" || true
}
shot theme0 0
shot theme3 3
convert "$tmp/theme0.png" "$tmp/theme3.png" -append "$out/controls-combo-open.png"
rm -rf "$tmp"
echo "combo-pictures: $out/controls-combo-open.png"
