# Sourced by the run, test and bench scripts: a private Wine prefix in the build tree, a virtual
# display when none is attached, one persistent wineserver, and a sound server with a null sink.
# Call wine_env_start after sourcing; wine_env_stop runs on exit (also on failure or interrupt).

. "$(dirname "${BASH_SOURCE[0]}")/arch.sh"
. "$(dirname "${BASH_SOURCE[0]}")/lane-health.sh"
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# Our Windows Media reader stands in for Wine's incomplete one; it is installed into the prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-wmvcore=n,b;mscoree,mshtml=}"
export HOME="$BUILD_DIR/home"
# wine_launchers DIR: Debian's launcher picks the 32-bit loader whenever wine32 is installed, and
# so do wineboot and winepath through it: launchers in DIR that always take the 64-bit one, for
# the front of PATH. That loader has no preloader to keep Wine's fixed addresses free, and the
# kernel puts its heap anywhere in the gigabyte above it: about one start in 500 found the heap
# where Wine maps its shared user data, and ended with code 1, silent under WINEDEBUG=-all. The
# launchers start it with addresses unrandomised (the heap then follows the loader, well
# below), and every process Wine starts from it inherits that.
# Where the machine refuses that personality (a container's system-call filter may), they start
# it as it is.
wine_launchers() {
    local w start=""
    mkdir -p "$1"
    if setarch x86_64 -R true 2>/dev/null; then
        start="setarch x86_64 -R "
    fi
    for w in wine wine-stable; do
        printf '#!/bin/sh\nexec %s/usr/lib/wine/wine64 "$@"\n' "$start" >"$1/$w"
        chmod +x "$1/$w"
    done
}
if [ "$ORVANE_ARCH" = x86_64 ]; then
    wine_launchers "$BUILD_DIR/winebin"
    export PATH="$BUILD_DIR/winebin:$PATH"
    export WINELOADER=/usr/lib/wine/wine64
fi

_wine_xvfb_pid=""
_wine_own_display=""
_wine_lane_xvfb_pids=()
_wine_pulse_pid=""
_wine_pulse_dir=""
# Set once this script has started the lanes: only then are they its to stop (a script that
# runs under a test run inherits ORVANE_LANES).
_wine_lanes_mine=""

wine_env_stop() {
    local env
    # The classic prefix of this script's runs (wine_classic), when it made one.
    if [ -f "$BUILD_DIR/classic/$$/env" ]; then
        ( . "$BUILD_DIR/classic/$$/env"; wineserver -k >/dev/null 2>&1 || true )
        rm -rf "$BUILD_DIR/classic/$$"
    fi
    if [ -n "$_wine_lanes_mine" ]; then
        for env in "$ORVANE_LANES"/*/env; do
            [ -f "$env" ] || continue
            ( . "$env"; wineserver -k >/dev/null 2>&1 || true )
        done
    fi
    # The environment's own server, also when a script left another prefix in WINEPREFIX.
    WINEPREFIX=${_wine_prefix:-$WINEPREFIX} wineserver -k >/dev/null 2>&1 || true
    local pid
    # A lane's X server started again during the run (scripts/lane.sh) is named in its folder.
    if [ -n "$_wine_lanes_mine" ]; then
        for pid in "$ORVANE_LANES"/*/xvfb-pid; do
            [ -f "$pid" ] && _wine_lane_xvfb_pids+=("$(cat "$pid")")
        done
    fi
    for pid in "$_wine_xvfb_pid" "${_wine_lane_xvfb_pids[@]}"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    done
    _wine_xvfb_pid=""
    _wine_lane_xvfb_pids=()
    if [ -n "$_wine_pulse_pid" ]; then
        kill "$_wine_pulse_pid" 2>/dev/null || true
        wait "$_wine_pulse_pid" 2>/dev/null || true
        rm -rf "$_wine_pulse_dir"
        _wine_pulse_pid=""
    fi
}

# Sound goes to a PulseAudio server with a null sink, which takes it at the pace of real time as
# a sound card does. ALSA's null device takes it as fast as it comes: DirectSound's play position
# then runs some 3.6 times faster than its clock, and its renderer hands each sound to the device
# as soon as it gets it, well before its time. One server serves the lanes too. A run on a
# desktop plays on the user's own sound server when there is one; the tests, benchmarks and
# pictures (ORVANE_XVFB=1) never do. Without pulseaudio (or with ORVANE_PULSE=0) Wine falls
# back to ALSA's null device.
_wine_start_pulse() {
    [ "${ORVANE_PULSE:-1}" = 1 ] || { unset PULSE_SERVER; return 0; }
    if [ "${ORVANE_XVFB:-}" != 1 ] && { [ -n "${PULSE_SERVER:-}" ] ||
            [ -S "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/pulse/native" ]; }; then
        return 0
    fi
    if ! command -v pulseaudio >/dev/null 2>&1; then
        echo "wine-env: pulseaudio is missing (scripts/setup.sh installs it); sound plays on" \
            "ALSA's null device, faster than real time" >&2
        return 0
    fi
    _wine_pulse_dir=$(mktemp -d /tmp/orvane-pulse.XXXXXX)
    XDG_RUNTIME_DIR="$_wine_pulse_dir" pulseaudio -n --daemonize=no --system=no \
        --exit-idle-time=-1 --use-pid-file=no --log-target="file:$_wine_pulse_dir/log" \
        -L "module-null-sink sink_name=orvane_null" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$_wine_pulse_dir/native" \
        </dev/null >/dev/null 2>&1 &
    _wine_pulse_pid=$!
    for _ in $(seq 1 50); do
        [ -S "$_wine_pulse_dir/native" ] && break
        sleep 0.1
    done
    if [ ! -S "$_wine_pulse_dir/native" ]; then
        echo "wine-env: the sound server did not start; sound plays on ALSA's null device" >&2
        tail -5 "$_wine_pulse_dir/log" >&2 2>/dev/null || true
        return 0
    fi
    export PULSE_SERVER="unix:$_wine_pulse_dir/native"
}

# Starts an Xvfb on the first free display number; sets _wine_new_display and _wine_new_pid.
# What the server says goes to LOG (default: nowhere).
_wine_new_xvfb() {
    local n
    for n in $(seq 90 190); do
        [ -e "/tmp/.X$n-lock" ] && continue
        _wine_xvfb_on "$n" "${1:-/dev/null}" && return 0
    done
    echo "wine-env: could not start Xvfb" >&2
    return 1
}

# _wine_display_held N: display N's lock names a process that still runs.
_wine_display_held() {
    local pid
    pid=$(tr -dc '0-9' <"/tmp/.X$1-lock" 2>/dev/null)
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

# _wine_xvfb_on N LOG: an Xvfb on display N, its words appended to LOG; sets _wine_new_display
# and _wine_new_pid once it takes connections. ORVANE_XVFB_SCREEN: its screen (1280x1024x24).
_wine_xvfb_on() {
    local n=$1 pid
    Xvfb ":$n" -screen 0 "${ORVANE_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp >>"$2" 2>&1 &
    pid=$!
    # Its end is the log's and the lane check's to tell, not a job notice of the script that
    # started it (wine_env_stop waits for it by its process id).
    disown "$pid"
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
        _wine_new_display=":$n"
        _wine_new_pid=$pid
        return 0
    fi
    kill "$pid" 2>/dev/null
    return 1
}

_wine_start_xvfb() {
    _wine_new_xvfb || return 1
    export DISPLAY=$_wine_new_display
    _wine_xvfb_pid=$_wine_new_pid
    _wine_own_display=1
}

wine_env_start() {
    _wine_prefix=$WINEPREFIX
    mkdir -p "$HOME"
    # Without a resource file Xlib keeps no resource database and looks for ~/.Xdefaults again
    # on every query Wine's X driver makes (thousands per run); an empty one is read once.
    [ -e "$HOME/.Xdefaults" ] || : >"$HOME/.Xdefaults"
    # ALSA's default is a null device, for when no sound server runs.
    cat > "$HOME/.asoundrc" <<'ASOUND'
pcm.!default { type null }
ctl.!default { type hw card 0 }
ASOUND
    if [ -z "${DISPLAY:-}" ] || [ "${ORVANE_XVFB:-}" = 1 ]; then
        _wine_start_xvfb
    fi
    trap wine_env_stop EXIT
    trap 'exit 130' INT TERM
    _wine_start_pulse
    # The display must be set before the server starts, or the desktop process has none.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-env: creating the Wine prefix (once)"
        local log="$BUILD_DIR/wineboot.log"
        mkdir -p "$BUILD_DIR"
        # Its exit code is no guide: a 64-bit-only run fails on the prefix's 32-bit side and
        # still leaves a working prefix.
        wineboot -i >"$log" 2>&1 || true
        # No window manager runs on Xvfb: let Wine draw captions and frames itself.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
        wineserver -w || true
        # The server writes the registry out when it ends.
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "wine-env: Wine could not create its prefix; it said:" >&2
            cat "$log" >&2
            return 1
        fi
    fi
    # Debian's Wine does not find its own Marlett font, which draws the caption buttons, nor
    # its Tahoma, the face the toolkit's themes prefer for bars and captions.
    local font
    for font in marlett.ttf tahoma.ttf tahomabd.ttf; do
        if [ -f "/usr/share/wine/fonts/$font" ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/$font" ]; then
            cp "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/"
        fi
    done
    # Names in most scripts (Chinese, Japanese, Korean, Arabic, Hebrew, Devanagari, Thai...) and
    # emoji have no glyphs in the interface fonts. Windows draws them in the fonts each face is
    # linked to, and so do Wine's GDI for the simple scripts and the program's own drawing for
    # every script (toolkit/common/text): the fonts scripts/setup.sh installs are linked to the
    # faces the program's windows draw with, so such names show instead of boxes. (Wine finds
    # them through fontconfig.)
    _wine_link_fonts
    # Wine's debugger, where a crash starts it, writes its backtrace to standard error rather
    # than show a crash dialog that nobody on this display would ever close.
    if ! grep -q '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" 2>/dev/null; then
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            >/dev/null 2>&1 </dev/null || true
    fi
    # A crashing program of the tests, pictures and benchmarks (ORVANE_XVFB=1) ends at once with
    # its exception code, Wine's line naming the fault in the log: no debugger starts for it.
    # winedbg, Wine's default, printed a backtrace and then, now and then, held the crashed test
    # until its time limit (300 s). The player's own run (scripts/run.sh) keeps the default.
    local unset_views
    unset_views=$(_wine_views_without_debugger)
    if [ "${ORVANE_XVFB:-}" = 1 ]; then
        [ "$unset_views" = 2 ] || _wine_crash_debugger none
    elif [ "$unset_views" != 0 ]; then
        _wine_crash_debugger default
    fi
    # Wine's HID bus looks for game controllers through SDL, whose event loop wakes every
    # millisecond when no display is open to it: a tenth of a core in every prefix for as long
    # as its server runs (the session's, each lane's, the classic runs'). Nothing here reads a
    # game controller; the bus's other devices stay.
    if ! grep -q '"Enable SDL"=dword:00000000' "$WINEPREFIX/system.reg" 2>/dev/null; then
        wine reg add 'HKLM\System\CurrentControlSet\Services\winebus' /v 'Enable SDL' \
            /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null || true
    fi
    wine_install_standins
    # Whatever the steps above changed is on disk once their server has ended: the lanes' prefixes
    # are copied from these files (returns at once when none of them started a server).
    wineserver -w || true
    _wine_serve "$BUILD_DIR/desktop-ready"
}

# _wine_crash_debugger none|default: the debugger a crash starts, for 64- and 32-bit programs:
# none (an empty one), or Wine's default, winedbg (without the value Wine starts it).
_wine_crash_debugger() {
    local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' view
    for view in 64 32; do
        if [ "$1" = none ]; then
            wine reg add "$key" /v Debugger /d '' /f /reg:$view >/dev/null 2>&1 </dev/null || true
        else
            wine reg delete "$key" /v Debugger /f /reg:$view >/dev/null 2>&1 </dev/null || true
        fi
    done
}

# How many of the two views of the prefix's registry (as last saved) start no debugger for a
# crash: 0, 1 or 2.
_wine_views_without_debugger() {
    [ -f "$WINEPREFIX/system.reg" ] || { echo 0; return 0; }
    awk -f "$_orvane_root/scripts/debugger-views.awk" "$WINEPREFIX/system.reg"
}

# The faces the program's windows and the toolkit draw with, and the fonts each is linked to, in
# the order a missing glyph is looked for: Chinese, Japanese and Korean, emoji, then a font of
# each script of India and South-East Asia and Arabic (Noto's interface cuts, whose lines are
# as high as the interface fonts'), Ethiopic and Tibetan (no interface cut has them), last
# DejaVu Sans for Hebrew, Greek, Armenian and Georgian.
# The first two stay first: a face the prefix lacks ("Microsoft Sans Serif", "Segoe UI") is
# drawn in its first linked font, as before.
_wine_font_link_list() {
    local list='wqy-microhei.ttc,WenQuanYi Micro Hei\0Symbola_hint.ttf,Symbola' script
    for script in Arabic Devanagari Thai Bengali Gujarati Gurmukhi Kannada Khmer Lao Malayalam \
            Myanmar Oriya Sinhala Tamil Telugu; do
        list="$list\\0NotoSans${script}UI-Regular.ttf,Noto Sans $script UI"
    done
    list="$list\\0NotoSansEthiopic-Regular.ttf,Noto Sans Ethiopic"
    list="$list\\0NotoSerifTibetan-Regular.ttf,Noto Serif Tibetan"
    printf '%s' "$list\\0DejaVuSans.ttf,DejaVu Sans"
}
# The faces Windows falls back to for a script the control's own font lacks, which Wine's edit
# controls ask for by name (the fields of File > Properties), each given a face this machine has
# for that script.
_wine_script_faces() {
    printf '%s\n' 'Mangal=Noto Sans Devanagari UI' 'Vrinda=Noto Sans Bengali UI' \
        'Shruti=Noto Sans Gujarati UI' 'Raavi=Noto Sans Gurmukhi UI' 'Tunga=Noto Sans Kannada UI' \
        'Kartika=Noto Sans Malayalam UI' 'Kalinga=Noto Sans Oriya UI' \
        'Gautami=Noto Sans Telugu UI' 'Latha=Noto Sans Tamil UI' \
        'Iskoola Pota=Noto Sans Sinhala UI' 'DaunPenh=Noto Sans Khmer UI' \
        'Khmer UI=Noto Sans Khmer UI' 'DokChampa=Noto Sans Lao UI' 'Lao UI=Noto Sans Lao UI' \
        'Myanmar Text=Noto Sans Myanmar UI' 'Nyala=Noto Sans Ethiopic' \
        'Microsoft Himalaya=Noto Serif Tibetan'
}
# The faces given those links: the system's interface and caption faces (Wine links a bold
# font by its full name: the window captions are Tahoma Bold) and the faces the toolkit's themes
# draw their captions in (Arial, bold in the docking themes' captions), which the prefix has
# only with Latin letters.
_wine_linked_faces() {
    printf '%s\n' Tahoma 'Tahoma Bold' 'Microsoft Sans Serif' 'MS Shell Dlg' 'MS Shell Dlg 2' \
        'Segoe UI' 'Segoe UI Bold' Arial 'Arial Bold'
}
# Linked faces the prefix lacks, each given this machine's face for its Latin letters: missing,
# a linked face takes its first link's (WenQuanYi Micro Hei), whose bold is its regular drawn
# over, and the docking themes' bold Arial captions read as plain text.
_wine_latin_faces() {
    printf '%s\n' 'Arial=Noto Sans'
}
_wine_link_fonts() {
    local face key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
    local substitutes='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    local links stamp="$WINEPREFIX/orvane-font-links" font missing=() pair
    for font in wqy/wqy-microhei.ttc ancient-scripts/Symbola_hint.ttf \
            noto/NotoSansArabicUI-Regular.ttf noto/NotoSansEthiopic-Regular.ttf \
            noto/NotoSerifTibetan-Regular.ttf dejavu/DejaVuSans.ttf; do
        [ -f "/usr/share/fonts/truetype/$font" ] || missing+=("${font#*/}")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "wine-env: fonts for names in other scripts are missing (${missing[*]}; scripts/setup.sh" \
            "installs fonts-wqy-microhei, fonts-symbola, fonts-noto-ui-core, fonts-noto-core and" \
            "fonts-dejavu-core); such names show as boxes" >&2
    fi
    links="$(_wine_font_link_list)
$(_wine_linked_faces)
$(_wine_latin_faces)
$(_wine_script_faces)"
    [ "$(cat "$stamp" 2>/dev/null)" = "$links" ] && return 0
    # One import, not a start of Wine for each value.
    local file="$WINEPREFIX/orvane-font-links.reg" multi
    # REG_MULTI_SZ in an import file of the first format: its bytes, a \0 between entries and two
    # at its end.
    multi=$(printf "$(_wine_font_link_list)\\0\\0" | od -An -v -tx1 |
        tr -s ' \n' ',' | sed 's/^,//; s/,$//')
    {
        printf 'REGEDIT4\r\n\r\n[%s]\r\n' "$key"
        while IFS= read -r face; do
            printf '"%s"=hex(7):%s\r\n' "$face" "$multi"
        done <<<"$(_wine_linked_faces)"
        printf '\r\n[%s]\r\n' "$substitutes"
        while IFS= read -r pair; do
            printf '"%s"="%s"\r\n' "${pair%%=*}" "${pair#*=}"
        done <<<"$(_wine_latin_faces)
$(_wine_script_faces)"
    } >"$file"
    wine reg import "Z:${file//\//\\}" >/dev/null 2>&1 </dev/null || return 0
    printf '%s' "$links" >"$stamp"
}

# Starts the persistent server of the environment's prefix, Wine's services and the desktop.
_wine_serve() {
    wineserver -p
    # Start Wine's services now, away from any pipe: a process started later (by ctest) would
    # otherwise hand its output pipe to them, and ctest would wait for it forever.
    wine cmd /c exit >/dev/null 2>&1 </dev/null || true
    wine_hold_desktop "$1"
}

# Wine closes its desktop a second after the last process leaves it, and the next process that
# needs one starts it again, handing its own standard error to the new desktop process: under
# ctest that is a test's output pipe, so the test ends but its pipe stays open until every
# process has left the desktop, and ctest times the test out. A process started here, away from
# any pipe, starts the desktop and stays on it until the server ends.
wine_hold_desktop() {
    local keeper="$BUILD_DIR/bin/wine/desktop_keeper.exe" ready=$1
    # It names the desktop's process once the keeper is on it (the tests check it is the same).
    rm -f "$ready"
    if [ ! -f "$keeper" ]; then
        echo "wine-env: $keeper is not built; tests may wait on the desktop's output pipe" >&2
        return 0
    fi
    wine "$keeper" "Z:$(printf '%s' "$ready" | tr / '\\')" </dev/null >/dev/null 2>&1 &
    local pid=$! i
    for i in $(seq 1 1200); do
        [ -s "$ready" ] && return 0
        if ! kill -0 "$pid" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    echo "wine-env: the desktop keeper did not start;" \
         "tests may wait on the desktop's output pipe" >&2
    return 0
}

# A lane's server, services and desktop (_wine_serve), and the Unix process id of its desktop,
# which scripts/lane.sh watches, in DIR/desktop-pid.
_wine_serve_lane() {
    _wine_serve "$1/desktop-ready"
    _wine_desktop_pid >"$1/desktop-pid"
}

# wine_lane_restart DIR: the lane described in DIR afresh: its server and every program in its
# prefix end, its X server starts again on the same display when it has to, then its server,
# services and desktop. A display another run has taken meanwhile is left to it: the lane moves.
wine_lane_restart() {
    local dir=$1 n xvfb
    (
        . "$dir/env"
        # What starts here belongs to the lane, not to the test entering it (scripts/lane.sh
        # ends what carries a test's name).
        unset ORVANE_TEST_NAME
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
        n=${DISPLAY#:}
        xvfb=$(cat "$dir/xvfb-pid" 2>/dev/null)
        if [ -z "$xvfb" ] || ! kill -0 "$xvfb" 2>/dev/null || ! _wine_x_answers "$DISPLAY"; then
            if [ -n "$xvfb" ]; then
                kill "$xvfb" 2>/dev/null
                for _ in $(seq 1 50); do
                    kill -0 "$xvfb" 2>/dev/null || break
                    sleep 0.1
                done
                kill -9 "$xvfb" 2>/dev/null
            fi
            echo "--- started again $(date '+%H:%M:%S')" >>"$dir/xvfb.log"
            # Once ours has gone, another run on this machine may have taken the display
            # number: its lock and socket are left alone, and the lane moves to a free number.
            if _wine_display_held "$n"; then
                _wine_new_xvfb "$dir/xvfb.log" || return 1
                sed -i "s|^export DISPLAY=.*|export DISPLAY=$_wine_new_display|" "$dir/env"
                export DISPLAY=$_wine_new_display
            else
                rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
                _wine_xvfb_on "$n" "$dir/xvfb.log" || return 1
            fi
            printf '%s\n' "$_wine_new_pid" >"$dir/xvfb-pid"
        fi
        _wine_serve_lane "$dir"
    ) </dev/null >/dev/null 2>&1
}

# Desktop lanes for tests that need focus, activation, the pointer or the clipboard to
# themselves: each lane has a display, a copy of the ready prefix and so a wineserver, services
# and desktop of its own. Lanes 1..count are described in $ORVANE_LANES/<n>/env (sourced by
# scripts/lane.sh) and offered to ctest as the "desktop" resource in
# $ORVANE_LANES/resources.json; the classic runs' and the players' shared displays in
# $ORVANE_LANES/classic/env and $ORVANE_LANES/players/env. The tests beside the lanes share
# the "beside" resource's slots (the second argument, default 2), so they never take the place
# of a lane that is free. Call after wine_env_start; wine_env_stop ends them.
wine_lanes_start() {
    local count=$1 beside=${2:-2} i dir
    export ORVANE_LANES="$BUILD_DIR/lanes"
    _wine_lanes_mine=1
    # A previous run that was killed may have left servers on the old copies.
    for dir in "$ORVANE_LANES"/*/wineprefix; do
        [ -d "$dir" ] && { WINEPREFIX=$dir wineserver -k >/dev/null 2>&1 || true; }
    done
    rm -rf "$ORVANE_LANES"
    mkdir -p "$ORVANE_LANES"
    for i in $(seq 1 "$count"); do
        dir="$ORVANE_LANES/$i"
        mkdir -p "$dir"
        _wine_new_xvfb "$dir/xvfb.log" || return 1
        _wine_lane_xvfb_pids+=("$_wine_new_pid")
        printf '%s\n' "$_wine_new_pid" >"$dir/xvfb-pid"
        _wine_copy_prefix "$WINEPREFIX" "$dir/wineprefix"
        # The lane's number, readable from inside Wine as C:\orvane-lane.
        printf '%s\n' "$i" >"$dir/wineprefix/drive_c/orvane-lane"
        cat >"$dir/env" <<ENV
export DISPLAY=$_wine_new_display
export WINEPREFIX=$dir/wineprefix
export ORVANE_LANE=$i
ENV
    done
    # The classic runs of tests that need no lane share a display and prefix of their own
    # (scripts/lane.sh sends them there).
    _wine_new_xvfb || return 1
    _wine_lane_xvfb_pids+=("$_wine_new_pid")
    _wine_classic_prefix "$ORVANE_LANES/classic" "$_wine_new_display"
    # Program runs that need no desktop to themselves share one too, away from the session's
    # display, whose tests look for the program's windows (the hand-over's) and must not find
    # theirs (scripts/lane.sh sends them there, ORVANE_PLAYERS_DISPLAY).
    _wine_new_xvfb || return 1
    _wine_lane_xvfb_pids+=("$_wine_new_pid")
    _wine_copy_prefix "$WINEPREFIX" "$ORVANE_LANES/players/wineprefix"
    printf '%s\n' players >"$ORVANE_LANES/players/wineprefix/drive_c/orvane-lane"
    cat >"$ORVANE_LANES/players/env" <<ENV
export DISPLAY=$_wine_new_display
export WINEPREFIX=$ORVANE_LANES/players/wineprefix
ENV
    # The lanes' servers, services and desktops start side by side.
    local starts=()
    for i in $(seq 1 "$count"); do
        ( . "$ORVANE_LANES/$i/env"; _wine_serve_lane "$ORVANE_LANES/$i" ) &
        starts+=($!)
    done
    ( . "$ORVANE_LANES/classic/env"; _wine_serve_classic "$ORVANE_LANES/classic/desktop-ready" ) &
    starts+=($!)
    ( . "$ORVANE_LANES/players/env"; _wine_serve "$ORVANE_LANES/players/desktop-ready" ) &
    starts+=($!)
    wait "${starts[@]}"
    {
        printf '{"version": {"major": 1, "minor": 0}, "local": [{"desktop": ['
        for i in $(seq 1 "$count"); do
            [ "$i" -gt 1 ] && printf ', '
            printf '{"id": "%s", "slots": 1}' "$i"
        done
        printf '], "beside": [{"id": "0", "slots": %s}]}]}\n' "$beside"
    } >"$ORVANE_LANES/resources.json"
}

# Classic runs: what a user with visual styles switched off gets, with the theme library loaded
# as on every system. Wine reads the theme manager's "ThemeActive" when a process starts and
# has no switch for one process (SetThemeAppProperties(0) leaves its controls themed), so a
# classic run needs a prefix whose setting is "0" and that no themed run shares: a lane's (set
# by scripts/lane.sh for the test it runs) or a copy of the ready prefix of its own.
# _wine_classic_prefix DIR DISPLAY: the copy in DIR/wineprefix, described by DIR/env; started by
# _wine_serve_classic.
_wine_classic_prefix() {
    local dir=$1 display=$2
    [ -d "$dir/wineprefix" ] && { WINEPREFIX=$dir/wineprefix wineserver -k >/dev/null 2>&1 || true; }
    rm -rf "$dir"
    _wine_copy_prefix "$WINEPREFIX" "$dir/wineprefix"
    cat >"$dir/env" <<ENV
export DISPLAY=$display
export WINEPREFIX=$dir/wineprefix
export ORVANE_THEME_RUN=classic
ENV
}

# Starts the classic prefix's server with the style off, then its services and desktop.
_wine_serve_classic() {
    wineserver -p </dev/null >/dev/null 2>&1
    wine_theme_active 0 || echo "wine-env: could not switch the visual style off in $WINEPREFIX" >&2
    wine_hold_desktop "$1"
}

# wine_theme_active 0|1: the theme manager's setting of the current prefix (the Display control
# panel's "no visual style"), read by each process as it starts.
wine_theme_active() {
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' \
        /v ThemeActive /t REG_SZ /d "$1" /f >/dev/null 2>&1 </dev/null
}

# wine_classic_env: this script's classic prefix (pictures, benchmarks), a copy of the ready one
# made on first use, on the script's display (wine_env_stop ends it); prints the file that
# describes it, for sourcing. Call after wine_env_start.
wine_classic_env() {
    local dir="$BUILD_DIR/classic/$$" old
    if [ ! -s "$dir/desktop-ready" ]; then
        {
            # Copies left by scripts that were killed go first.
            for old in "$BUILD_DIR"/classic/*/; do
                old=${old%/}
                [ -d "$old" ] && ! kill -0 "${old##*/}" 2>/dev/null || continue
                WINEPREFIX=$old/wineprefix wineserver -k >/dev/null 2>&1 || true
                rm -rf "$old"
            done
            _wine_classic_prefix "$dir" "$DISPLAY"
            ( . "$dir/env"; _wine_serve_classic "$dir/desktop-ready" )
        } >&2
    fi
    printf '%s\n' "$dir/env"
}

# wine_classic COMMAND [ARG...]: a command of a script run classic (wine_classic_env), e.g.
# wine_classic wine ./program.exe; the working folder and environment are the caller's.
wine_classic() {
    local env
    env=$(wine_classic_env) || return 1
    ( . "$env"; "$@" )
}

# A lane's prefix: the system's folder is only read by the tests, so its files are hard links
# to the ready prefix's (a moment instead of copying 0.7 GB); the registry, the users' folders
# and every .ini file, which runs write, are copies of their own.
_wine_copy_prefix() {
    local src=$1 dst=$2 f
    mkdir -p "$(dirname "$dst")"
    cp -al "$src" "$dst"
    rm -rf "$dst/drive_c/users" "$dst/drive_c/ProgramData"
    for f in users ProgramData; do
        [ -d "$src/drive_c/$f" ] && cp -a "$src/drive_c/$f" "$dst/drive_c/"
    done
    ( cd "$src" && find . -maxdepth 1 -name '*.reg' -print0 &&
      find drive_c -name '*.ini' -print0 ) |
        while IFS= read -r -d '' f; do
            cp -a --remove-destination "$src/$f" "$dst/$f"
        done
}

# The stand-in reader replaces the prefix's placeholder of wmvcore.dll (wmerror.dll beside it
# holds the texts of its result codes), and the stand-in video decoder takes the class of the
# system's WMV decoder DMO (on the side of the build's architecture: syswow64 holds the 32-bit
# DLLs of a 64-bit prefix, Wow6432Node their classes).
wine_install_standins() {
    local dll="$BUILD_DIR/bin/wine/wmvcore.dll" sysdir="$WINEPREFIX/drive_c/windows/system32"
    local winsys='C:\windows\system32' view=''
    if [ "$ORVANE_ARCH" = i686 ] && [ -d "$WINEPREFIX/drive_c/windows/syswow64" ]; then
        sysdir="$WINEPREFIX/drive_c/windows/syswow64"
        winsys='C:\windows\syswow64' view=wow6432node
    fi
    if [ -f "$dll" ] && ! cmp -s "$dll" "$sysdir/wmvcore.dll"; then
        cp "$dll" "$sysdir/wmvcore.dll"
    fi
    # The texts of the runtime's result codes, which Wine lacks (the error texts ask for them).
    local texts="$BUILD_DIR/bin/wine/wmerror.dll"
    if [ -f "$texts" ] && ! cmp -s "$texts" "$sysdir/wmerror.dll"; then
        cp "$texts" "$sysdir/wmerror.dll"
    fi
    local dmo="$BUILD_DIR/bin/wine/wmvdecdmo.dll"
    [ -f "$dmo" ] || return 0
    if ! cmp -s "$dmo" "$sysdir/wmvdecdmo.dll" || ! _wine_dmo_registered "$view"; then
        cp "$dmo" "$sysdir/wmvdecdmo.dll"
        if ! wine "$winsys\\regsvr32.exe" /s "$winsys\\wmvdecdmo.dll" >/dev/null 2>&1 </dev/null; then
            echo "wine-env: could not register the video decoder stand-in" >&2
            return 0
        fi
    fi
}

# Whether the prefix's registry (as last saved) has the WMV decoder class served by the
# stand-in; updating the prefix (wineboot -u) gives the class back to Wine's own decoder.
_wine_dmo_registered() {
    [ -f "$WINEPREFIX/system.reg" ] || return 1
    # Compared without the backslashes, which the file doubles.
    awk -v key="[softwareclasses$1clsid{82d353df-90bd-4382-8bc2-3f6192b76e34}inprocserver32]" '
        { line = tolower($0); gsub(/\\/, "", line) }
        /^\[/ { inside = index(line, key) == 1; next }
        inside && line ~ /^@=.*wmvdecdmo\.dll/ { found = 1; exit }
        END { exit found ? 0 : 1 }' "$WINEPREFIX/system.reg"
}
