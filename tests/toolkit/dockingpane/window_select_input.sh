#!/bin/bash
# Runs the window chooser's real-key test: starts the test executable under Wine and answers
# its requests with xdotool (keys held and released, key presses, clicks) and ImageMagick
# (screenshots of a screen rectangle) on the current X display. Keys go through X so that
# Wine's key state follows them when the focus moves between its windows. Arguments: the
# executable, then its own. ORVANE_SHOT_DIR, when set, is where the screenshots go.
set -u
exe=$1
shift
dir=$(mktemp -d)
trap 'xdotool keyup ctrl alt shift >/dev/null 2>&1; rm -rf "$dir"' EXIT
export ORVANE_XINPUT_DIR="Z:$dir"
shots=${ORVANE_SHOT_DIR:-}

xdo() { xdotool "$@" >/dev/null 2>&1; }

serve() {
    local action a b c d e
    read -r action a b c d e <"$dir/request"
    rm -f "$dir/request"
    case $action in
    keydown)
        xdo keydown "$a" ;;
    keyup)
        xdo keyup "$a" ;;
    key)
        xdo key "$a" ;;
    click)
        xdo mousemove "$a" "$b"; sleep 0.1; xdo click 1 ;;
    shot)
        if [ -n "$shots" ]; then
            mkdir -p "$shots"
            import -window root -crop "${c}x${d}+${a}+${b}" +repage "$shots/$e" 2>/dev/null
        fi ;;
    esac
    sleep 0.05
    : >"$dir/done"
}

wine "$exe" "$@" &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
    if [ -f "$dir/request" ]; then
        serve
    else
        sleep 0.02
    fi
done
wait "$pid"
