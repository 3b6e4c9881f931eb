# Sourced by scripts/wine-env.sh and scripts/lane.sh: whether a desktop lane can take a test.
# Defines functions only.

# The Unix process id of the current prefix's desktop process (empty when none runs).
_wine_desktop_pid() {
    local environ pid
    for environ in $(grep -lzx "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        if tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qi 'explorer\.exe /desktop'; then
            printf '%s\n' "$pid"
            return 0
        fi
    done
}

# _wine_x_answers DISPLAY: whether the X server there takes a connection (taken for granted
# where xdotool is missing).
_wine_x_answers() {
    ! command -v xdotool >/dev/null 2>&1 ||
        DISPLAY=$1 timeout 10 xdotool getdisplaygeometry >/dev/null 2>&1
}

# wine_lane_health DIR: nothing when the lane described in DIR can take a test; else what is
# wrong with it, in words. A lane whose X server has ended, or takes no more connections, or
# whose desktop process has ended, would fail every test that comes after in it: Wine then
# makes no window at all.
wine_lane_health() {
    local dir=$1 xvfb desktop display
    xvfb=$(cat "$dir/xvfb-pid" 2>/dev/null)
    desktop=$(cat "$dir/desktop-pid" 2>/dev/null)
    display=$(. "$dir/env" && echo "$DISPLAY")
    if [ -n "$xvfb" ] && ! kill -0 "$xvfb" 2>/dev/null; then
        echo "its X server $display (process $xvfb) has ended"
    elif ! _wine_x_answers "$display"; then
        echo "its X server $display takes no connection" \
             "($(ss -x 2>/dev/null | grep -c "X11-unix/X${display#:}") are open)"
    elif [ -n "$desktop" ] && ! kill -0 "$desktop" 2>/dev/null; then
        echo "its desktop process (process $desktop) has ended"
    fi
}
