#!/usr/bin/env bash
# Pictures of the markup engine's drawing: the ribbon system theme's templates on green, each
# drawn with GDI+ (left) and with GDI (right), the layout benchmark's document of some 200
# elements with GDI+ (left) and GDI (right), and a kind-7 tooltip whose text is markup (bold,
# italic, a link, a line break), with the visual style and without it.
# Usage: markup-pictures.sh OUTPUT_FOLDER (after scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
. "$root/scripts/wine-env.sh"
ORVANE_XVFB=1 wine_env_start
cd "$BUILD_DIR/tests/bin"
shots=$(mktemp -d)
ORVANE_SOURCE="$root" ORVANE_SHOT_DIR=$(winepath -w "$shots") wine ./toolkit_markup_device_tests.exe \
    --gtest_filter='MarkupCorpus.*' >/dev/null 2>&1
ORVANE_BENCH_SHOT=$(winepath -w "$shots") wine ./toolkit_markup_layout_bench.exe >/dev/null 2>&1
# The BMP files hold the DIB's memory as it is: GDI leaves the fourth byte 0 where GDI+ writes
# 255, which is no alpha channel, so it is dropped (read as alpha, GDI's text and fills vanish).
convert "$shots/markup-ribbon-templates.bmp" -alpha off "$out/markup-ribbon-templates-gdiplus-gdi.png"
convert "$shots/markup-document-gdiplus.bmp" "$shots/markup-document-gdi.bmp" -alpha off -crop 640x440+0+0 \
    +repage +append \
    "$out/markup-layout-document-gdiplus-and-gdi.png"
# The markup tooltip as its test shows it under the pointer, themed and classic.
for run in themed classic; do
    classic=
    [ "$run" = classic ] && classic=wine_classic
    rm -f "$shots"/tooltip-markup-kind7-*.bmp
    $classic env ORVANE_THEME_RUN=$run ORVANE_SHOT_DIR="$(winepath -w "$shots")" \
        wine ./toolkit_markup_input_tests.exe --gtest_filter='MarkupTip.*' >/dev/null 2>&1
    convert "$shots/tooltip-markup-kind7-$run.bmp" "$out/tooltip-markup-kind7-$run.png"
done
rm -rf "$shots"
ls "$out"
