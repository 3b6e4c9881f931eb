#!/usr/bin/env bash
# The capture the prefix's Tahoma is derived from (font_strike_capture.exe, run by
# scripts/wine-env.sh): it refuses to capture Wine's own font while the prefix holds the derived
# one under the same name, and captured from the derived one it writes exactly what it wrote
# from Wine's own, every glyph at every size the same. Run by ctest in the scripts' Wine
# environment.
#   FontStrikeCaptureCheck.sh FONT_STRIKE_CAPTURE_EXE FONTS_DIR
set -u
capture=$1
made=$2
fail=0
bad() { echo "FAIL: $*"; fail=1; }
windows() { printf 'Z:%s' "$1" | tr / '\\'; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

for pair in tahoma:400 tahomabd:700; do
    font=${pair%:*}
    weight=${pair#*:}
    installed="$WINEPREFIX/drive_c/windows/Fonts/$font.ttf"
    if [ ! -f "$made/$font.capture" ] || ! cmp -s "$made/$font.ttf" "$installed"; then
        bad "the prefix does not hold the derived $font.ttf (scripts/wine-env.sh keeps Wine's own" \
            "when the capture fails)"
        continue
    fi
    if wine "$capture" "$(windows "/usr/share/wine/fonts/$font.ttf")" "$weight" \
            "$(windows "$dir/$font.refused")" </dev/null >/dev/null 2>"$dir/err"; then
        bad "$font: Wine's own font captured while the prefix holds the derived one"
    elif ! grep -q "is not" "$dir/err"; then
        bad "$font: refused, but not for the font: $(cat "$dir/err")"
    fi
    if ! wine "$capture" "$(windows "$installed")" "$weight" "$(windows "$dir/$font.capture")" \
            </dev/null >/dev/null; then
        bad "$font: the derived font was refused"
    elif ! cmp -s "$dir/$font.capture" "$made/$font.capture"; then
        bad "$font: drawn otherwise than Wine's own at" \
            "$(diff "$dir/$font.capture" "$made/$font.capture" | grep -c '^<') size-glyphs," \
            "first: $(diff "$dir/$font.capture" "$made/$font.capture" | grep -m1 '^<')"
    fi
done
[ "$fail" = 0 ] && echo "font capture: all cases pass"
exit "$fail"
