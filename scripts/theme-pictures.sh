#!/usr/bin/env bash
# Pictures of the command-bar themes: the full test bar (a dock bar with a menu bar whose File
# menu is open and a toolbar in every button state, a floating bar, a message bar and a status
# bar with a pane of switches) drawn by theme 0, by theme 3 with the prefix's visual style, and
# by theme 3 with the visual style off (a classic run, wine_classic); the same test bar in themes 1, 2, 4, 5, 6 and 7
# (the Windows XP colour schemes chosen where a theme follows them) each beside theme 3; and
# the bars' host program with its View > Video menu open by keyboard in the first three runs;
# the contact sheet of the Office 2007 images.
# Usage: theme-pictures.sh OUTPUT_FOLDER (after scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
bash "$root/scripts/office2007-sheet.sh" "$out"
. "$root/scripts/wine-env.sh"
ORVANE_XVFB=1 wine_env_start
# The classic prefix is made now, not inside the first classic picture's wait.
wine_classic_env >/dev/null
cd "$BUILD_DIR/tests/bin"
bmp=$(mktemp -d)
wine ./toolkit_theme_showcase.exe 0 "$(winepath -w "$bmp/theme0.bmp")" >/dev/null 2>&1
wine ./toolkit_theme_showcase.exe 3 "$(winepath -w "$bmp/theme3.bmp")" >/dev/null 2>&1
wine_classic wine ./toolkit_theme_showcase.exe 3 \
    "$(winepath -w "$bmp/theme3-classic.bmp")" >/dev/null 2>&1
for name in theme0 theme3 theme3-classic; do
    convert "$bmp/$name.bmp" "$out/commandbars-$name.png"
    echo "theme-pictures: $out/commandbars-$name.png"
done
# Scheme numbers: 1 blue, 2 olive, 3 silver, 5 aero (the colour manager's selection).
for shot in theme1:1: theme2-blue:2:1 theme2-olive:2:2 theme2-silver:2:3 theme4-blue:4:1 \
    theme4-olive:4:2 theme4-silver:4:3 theme5:5: theme6:6: theme7-blue:7:1 theme7-olive:7:2 \
    theme7-silver:7:3 theme7-aero:7:5; do
    IFS=: read -r name theme scheme <<<"$shot"
    wine ./toolkit_theme_showcase.exe "$theme" "$(winepath -w "$bmp/$name.bmp")" $scheme \
        >/dev/null 2>&1
    convert "$bmp/$name.bmp" -background white -extent 648x330 "$bmp/theme3.bmp" +append \
        "$out/themes-bar-$name.png"
    echo "theme-pictures: $out/themes-bar-$name.png"
done
rm -rf "$bmp"

# The host's real bar windows; it may still be tracking its menu when the picture is taken,
# so its prefix's wineserver ends it (the classic prefix keeps its style off for the next).
for name in theme0 theme3 theme3-classic; do
    classic=
    theme=3
    [ "$name" = theme0 ] && theme=0
    [ "$name" = theme3-classic ] && classic=wine_classic
    $classic timeout 20 wine ./toolkit_bars_host.exe --theme "$theme" \
        --demo menu --exit-after 5000 >/dev/null 2>&1 &
    shown=$!
    sleep 5
    import -window root -crop 560x300+0+0 +repage "$out/commandbars-host-$name.png"
    $classic wineserver -k 2>/dev/null || true
    wait "$shown" 2>/dev/null || true
    echo "theme-pictures: $out/commandbars-host-$name.png"
done
