#!/usr/bin/env bash
# Runs a test's command in the desktop lane ctest gave it: that lane's display, Wine prefix and
# so its wineserver and desktop (scripts/wine-env.sh starts the lanes and writes their
# environment files under ORVANE_LANES). ctest names the lane in CTEST_RESOURCE_GROUP_0_DESKTOP
# ("id:2,slots:1") for a test that asks for the "desktop" resource; a test without one runs in the
# session's own environment, as does any test when ctest runs without the lanes' resource file;
# a classic run without a lane runs on the classic runs' display and prefix, a program run that
# sets ORVANE_PLAYERS_DISPLAY on the players' (orvane_players_display_tests).
#   lane.sh COMMAND [ARG...]
set -u
spec=${CTEST_RESOURCE_GROUP_0_DESKTOP:-}
if [ -n "$spec" ]; then
    lane=${spec#id:}
    lane=${lane%%,*}
    file="${ORVANE_LANES:-}/$lane/env"
    if [ -z "${ORVANE_LANES:-}" ] || [ ! -f "$file" ]; then
        # Running on the shared display instead would hide exactly the clashes lanes prevent.
        echo "lane.sh: lane '$lane' was assigned but $file does not exist" >&2
        exit 1
    fi
    inside=${ORVANE_LANE:-}
    . "$file"
    # A lane whose X server or desktop has gone would fail this test and every one after it:
    # it starts again first, and the run's end names it (scripts/test.sh).
    if [ -z "$inside" ]; then
        . "$(dirname "$0")/lane-health.sh"
        problem=$(wine_lane_health "$ORVANE_LANES/$lane")
        if [ -n "$problem" ]; then
            report="${ORVANE_LANE_LOG:-$ORVANE_LANES/restarts.log}"
            {
                echo "$(date '+%H:%M:%S') lane $lane, as ${ORVANE_TEST_NAME:-a test} entered it:" \
                     "$problem; the lane starts again"
                case "$problem" in
                    *"X server"*) tail -n 15 "$ORVANE_LANES/$lane/xvfb.log" 2>/dev/null |
                                      sed 's/^/    Xvfb: /' ;;
                esac
            } | tee -a "$report" >&2
            if ! (. "$(dirname "$0")/wine-env.sh" && wine_lane_restart "$ORVANE_LANES/$lane"); then
                echo "lane.sh: lane $lane could not start again" | tee -a "$report" >&2
                exit 1
            fi
        fi
    fi
    # What an earlier test left running in this lane (a program it could not end before its
    # time ran out) would take this test's focus and input: it goes first, when ctest starts a
    # test here (not when a test already in a lane looks into another). Such processes carry
    # the earlier test's name; the lane's own services and desktop carry none, and its desktop
    # never goes (a desktop one of them started again has taken its place, which the check
    # above saw).
    if [ -z "$inside" ]; then
        desktop=$(cat "$ORVANE_LANES/$lane/desktop-pid" 2>/dev/null)
        for environ in $(grep -lzx "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
            [ "$environ" = "/proc/$desktop/environ" ] && continue
            # A process can end between the listing and the read: that is no news.
            name=$({ tr '\0' '\n' <"$environ"; } 2>/dev/null | sed -n 's/^ORVANE_TEST_NAME=//p')
            if [ -n "$name" ] && [ "$name" != "${ORVANE_TEST_NAME:-}" ]; then
                pid=${environ#/proc/}
                pid=${pid%/environ}
                echo "lane.sh: ending process $pid left in lane $lane by $name" >&2
                kill -9 "$pid" 2>/dev/null
            fi
        done
    fi
    # The lane's visual style is the test's: a classic run (ORVANE_THEME_RUN=classic) gets the
    # theme manager's "no visual style", which every process reads as it starts (programs the
    # test starts too); any other test the prefix's style. A marker file says the lane is classic.
    if [ -z "$inside" ]; then
        marker="$WINEPREFIX/drive_c/orvane-classic-theme"
        want=1
        [ "${ORVANE_THEME_RUN:-}" = classic ] && want=0
        have=1
        [ -f "$marker" ] && have=0
        if [ "$want" != "$have" ]; then
            [ "$want" = 0 ] && : >"$marker"
            # Said with what reg itself said, so that a failure can be traced to its cause.
            # Through the launcher, not the bare loader: its start cannot find Wine's fixed
            # addresses taken (scripts/wine-env.sh).
            set_style() {
                wine reg add \
                    'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' \
                    /v ThemeActive /t REG_SZ /d "$want" /f 2>&1 >/dev/null </dev/null
            }
            if ! said=$(set_style); then
                echo "lane.sh: setting the visual style of lane $lane failed once:" \
                     "${said:-reg said nothing}; trying again" >&2
                sleep 1
                if ! said=$(set_style); then
                    echo "lane.sh: could not set the visual style of lane $lane:" \
                         "${said:-reg said nothing}" >&2
                    exit 1
                fi
            fi
            [ "$want" = 1 ] && rm -f "$marker"
        fi
    fi
elif [ "${ORVANE_THEME_RUN:-}" = classic ] && [ -f "${ORVANE_LANES:-}/classic/env" ]; then
    # A classic run without a lane: the display and prefix that classic runs share, with the
    # visual style off (scripts/wine-env.sh).
    . "$ORVANE_LANES/classic/env"
elif [ -n "${ORVANE_PLAYERS_DISPLAY:-}" ] && [ -f "${ORVANE_LANES:-}/players/env" ]; then
    # Program runs that need no lane share a display and prefix with each other only: the
    # session's has tests that look for the program's main windows.
    . "$ORVANE_LANES/players/env"
fi
# A test of the program without a sound device (ORVANE_SOUND_DRIVERS=off): Wine's sound drivers
# off for it and every program it starts. Wine takes a library override only from the
# environment it starts in.
if [ "${ORVANE_SOUND_DRIVERS:-}" = off ]; then
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winepulse.drv,winealsa.drv,wineoss.drv=d"
fi
exec "$@"
