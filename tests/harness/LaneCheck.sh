#!/usr/bin/env bash
# Desktop lanes keep desktop tests apart: a test that ctest gives lane N runs on lane N's display
# and in lane N's Wine prefix (so with its server and desktop), seen from inside Wine; the wrapper
# asked for any lane gives that lane's display and prefix; no two lanes share a display or a
# prefix; what an earlier test left running in a lane is ended when the next one enters it; a
# lane whose desktop or X server has gone starts again; a lane that does not exist is refused.
# Classic runs (ORVANE_THEME_RUN=classic) find the visual style off and the theme library
# there: in a lane, which has it on again for the next test, and without one, on the classic
# runs' own display and prefix. Program runs without a lane that
# ask for it share the players' display and prefix. Run by ctest as a desktop test through
# scripts/lane.sh:
#   LaneCheck.sh LANE_SH PROBE_EXE
set -u
lane_sh=$1
probe=$2
if [ -z "${CTEST_RESOURCE_GROUP_0_DESKTOP:-}" ]; then
    echo "SKIP: ctest gave this test no lane (run without the lanes' resource file)"
    exit 77
fi
fail=0
bad() { echo "FAIL: $*"; fail=1; }

field() { sed -n "s/^$1=//p" <<<"$2"; }

# Checks the probe's answer against what the scripts set up for lane $1.
expect_lane() {
    local n=$1 out=$2 display prefix
    display=$(. "$ORVANE_LANES/$n/env" && echo "$DISPLAY")
    prefix=$(. "$ORVANE_LANES/$n/env" && echo "$WINEPREFIX")
    [ "$(field display "$out")" = "$display" ] ||
        bad "lane $n: Wine draws on '$(field display "$out")', not on the lane's $display"
    case "$(field drive_c "$out")" in
        "$prefix"/*) ;;
        *) bad "lane $n: drive C: is '$(field drive_c "$out")', not in the lane's $prefix" ;;
    esac
    [ "$(field lane "$out")" = "$n" ] ||
        bad "lane $n: the prefix is marked as lane '$(field lane "$out")'"
    echo "lane $n: display $(field display "$out"), drive C: $(field drive_c "$out")"
}

mine=${CTEST_RESOURCE_GROUP_0_DESKTOP#id:}
mine=${mine%%,*}
[ "${ORVANE_LANE:-}" = "$mine" ] || bad "ctest gave lane $mine, the test runs in '${ORVANE_LANE:-}'"
out=$(wine "$probe" </dev/null 2>/dev/null | tr -d '\r')
expect_lane "$mine" "$out"

# Every lane as the wrapper gives it (Wine is not started there: a test may be running in it).
displays=()
prefixes=()
for env in "$ORVANE_LANES"/*/env; do
    n=$(basename "$(dirname "$env")")
    [ "$n" != classic ] && [ "$n" != players ] || continue
    got=$(CTEST_RESOURCE_GROUP_0_DESKTOP="id:$n,slots:1" "$lane_sh" printenv DISPLAY WINEPREFIX)
    want=$(. "$env" && printf '%s\n%s' "$DISPLAY" "$WINEPREFIX")
    [ "$got" = "$want" ] ||
        bad "lane $n: the wrapper gives '${got//$'\n'/ }', not '${want//$'\n'/ }'"
    displays+=("$(sed -n 1p <<<"$got")")
    prefixes+=("$(sed -n 2p <<<"$got")")
done
[ "$(printf '%s\n' "${displays[@]}" | sort -u | wc -l)" = "${#displays[@]}" ] ||
    bad "two lanes share a display: ${displays[*]}"
[ "$(printf '%s\n' "${prefixes[@]}" | sort -u | wc -l)" = "${#prefixes[@]}" ] ||
    bad "two lanes share a prefix: ${prefixes[*]}"

# A process an earlier test left in this lane is ended when the next test enters it; one of the
# entering test's own, and one of another lane, are not.
env WINEPREFIX="$WINEPREFIX" ORVANE_TEST_NAME=an_earlier_test sleep 300 &
leftover=$!
env WINEPREFIX="$WINEPREFIX" ORVANE_TEST_NAME="${ORVANE_TEST_NAME:-}" sleep 300 &
own=$!
env WINEPREFIX="$WINEPREFIX-elsewhere" ORVANE_TEST_NAME=an_earlier_test sleep 300 &
other=$!
# Alive, not merely unreaped.
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null)
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}
sleep 0.2
# As ctest enters the lane (from outside any lane).
env -u ORVANE_LANE "$lane_sh" true 2>/dev/null
alive "$leftover" && bad "a process left by an earlier test survived the next test's start"
alive "$own" || bad "the entering test's own process was ended"
alive "$other" || bad "a process of another prefix was ended"
kill "$leftover" "$own" "$other" 2>/dev/null
wait 2>/dev/null

# A lane whose desktop process or X server has gone (Wine makes no window there then) starts
# again when the next test enters it, and says so; Wine draws in it again, on the same display.
ORVANE_LANE_LOG=$(mktemp)
export ORVANE_LANE_LOG
for part in desktop xvfb; do
    old=$(cat "$ORVANE_LANES/$mine/$part-pid" 2>/dev/null)
    if [ -z "$old" ] || ! kill -0 "$old" 2>/dev/null; then
        bad "lane $mine: no live process named in its $part-pid"
        continue
    fi
    kill -9 "$old"
    for _ in $(seq 1 50); do
        kill -0 "$old" 2>/dev/null || break
        sleep 0.1
    done
    env -u ORVANE_LANE "$lane_sh" true 2>/dev/null ||
        bad "lane $mine refused a test after its $part went"
    new=$(cat "$ORVANE_LANES/$mine/$part-pid" 2>/dev/null)
    { [ -n "$new" ] && [ "$new" != "$old" ] && kill -0 "$new" 2>/dev/null; } ||
        bad "lane $mine: its $part (process $old) was not started again"
    grep -q "^.* lane $mine, as .* entered it: .*has ended; the lane starts again" \
        "$ORVANE_LANE_LOG" || bad "lane $mine: the restart after its $part went was not told"
    : >"$ORVANE_LANE_LOG"
    out=$(wine "$probe" </dev/null 2>/dev/null | tr -d '\r')
    expect_lane "$mine" "$out"
    said=$(env -u ORVANE_LANE "$lane_sh" true 2>&1)
    [ -n "$said" ] && bad "lane $mine started again though nothing was wrong: $said"
done
rm -f "$ORVANE_LANE_LOG"
unset ORVANE_LANE_LOG

if CTEST_RESOURCE_GROUP_0_DESKTOP="id:no-such-lane,slots:1" "$lane_sh" true 2>/dev/null; then
    bad "a lane that does not exist was not refused"
fi

# The visual style of a run, as its programs find it: classic, then themed again, in this lane
# (entered as ctest enters it); classic and themed without a lane.
style() {  # [VAR=value...]: the probe's answer through the wrapper, with that environment
    env -u ORVANE_LANE "$@" "$lane_sh" wine "$probe" </dev/null 2>/dev/null | tr -d '\r'
}
out=$(style ORVANE_THEME_RUN=classic)
[ "$(field visual_style "$out")" = off ] ||
    bad "a classic run in lane $mine finds the visual style '$(field visual_style "$out")'"
[ "$(field lane "$out")" = "$mine" ] || bad "a classic run left lane $mine"
out=$(style ORVANE_THEME_RUN=themed)
[ "$(field visual_style "$out")" = on ] ||
    bad "after a classic run lane $mine has the visual style '$(field visual_style "$out")'"
if [ -f "$ORVANE_LANES/classic/env" ]; then
    classic_prefix=$(. "$ORVANE_LANES/classic/env" && echo "$WINEPREFIX")
    out=$(style -u CTEST_RESOURCE_GROUP_0_DESKTOP ORVANE_THEME_RUN=classic)
    [ "$(field visual_style "$out")" = off ] ||
        bad "a classic run without a lane finds the visual style '$(field visual_style "$out")'"
    case "$(field drive_c "$out")" in
        "$classic_prefix"/*) ;;
        *) bad "a classic run without a lane has drive C: in '$(field drive_c "$out")'" ;;
    esac
    printf '%s\n' "${displays[@]}" | grep -qx "$(field display "$out")" &&
        bad "the classic runs share lane display $(field display "$out")"
    echo "classic runs: visual style off, drive C: in $classic_prefix"
else
    bad "no classic runs' environment in $ORVANE_LANES"
fi

# Program runs without a lane that ask for it: the players' display and prefix, neither a lane's
# nor the session's.
if [ -f "$ORVANE_LANES/players/env" ]; then
    players_prefix=$(. "$ORVANE_LANES/players/env" && echo "$WINEPREFIX")
    out=$(style -u CTEST_RESOURCE_GROUP_0_DESKTOP ORVANE_PLAYERS_DISPLAY=1)
    case "$(field drive_c "$out")" in
        "$players_prefix"/*) ;;
        *) bad "a players' run has drive C: in '$(field drive_c "$out")'" ;;
    esac
    [ "$(field lane "$out")" = players ] ||
        bad "a players' run is in the prefix marked '$(field lane "$out")'"
    [ "$(field visual_style "$out")" = on ] ||
        bad "a players' run finds the visual style '$(field visual_style "$out")'"
    printf '%s\n' "${displays[@]}" "$DISPLAY" | grep -qx "$(field display "$out")" &&
        bad "the players' runs share display $(field display "$out")"
    echo "players' runs: display $(field display "$out"), drive C: in $players_prefix"
else
    bad "no players' environment in $ORVANE_LANES"
fi

[ $fail = 0 ] && echo "PASS: ${#displays[@]} lanes, each with its own display and prefix"
exit $fail
