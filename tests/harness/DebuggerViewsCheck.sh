#!/usr/bin/env bash
# The reading of a prefix's saved registry that decides whether the tests' runs must still set
# "no debugger for a crash" (scripts/debugger-views.awk, read by scripts/wine-env.sh): both views
# with an empty debugger count, Wine's own winedbg line does not (the player's run keeps it, and
# a test prefix holding it must be set), nor does an empty value in a subkey of AeDebug or in
# another key, in the file's form as Wine writes it.
#   DebuggerViewsCheck.sh DEBUGGER_VIEWS_AWK
set -u
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

native='[Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug] 1797587287'
wow='[Software\\Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug] 1797587288'
none='"Debugger"=""'
winedbg='"Debugger"="winedbg --auto %ld %ld"'

# case NAME EXPECTED LINES...: a registry file of the lines, and the count the script must print.
case_of() {
    local name=$1 expected=$2 got
    shift 2
    {
        printf 'WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n'
        printf '%s\n' "$@"
    } >"$dir/$name.reg"
    got=$(awk -f "$script" "$dir/$name.reg")
    if [ "$got" != "$expected" ]; then
        echo "FAIL ($name): $got views without a debugger, expected $expected"
        failures=$((failures + 1))
    fi
}

case_of both-none 2 "$native" '#time=1dd8ed4e2572bf8' '"Auto"="1"' "$none" '' "$wow" "$none" ''
case_of native-only 1 "$native" "$none" '' "$wow" "$winedbg" ''
case_of wow-only 1 "$native" '"Auto"="1"' '' "$wow" "$none" ''
case_of wines-default 0 "$native" '"Auto"="1"' "$winedbg" '' "$wow" "$winedbg" ''
case_of no-key 0 '[Software\\Wine\\WineDbg] 1797587200' '"ShowCrashDialog"=dword:00000000' ''
case_of subkey 0 \
    '[Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug\\AutoExclusionList] 1' "$none" ''
case_of other-key-after 1 "$native" "$none" '' \
    '[Software\\Microsoft\\Windows NT\\CurrentVersion\\Console] 2' "$none" ''
case_of key-case 2 \
    '[SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\aedebug] 3' '"debugger"=""' '' \
    "$wow" "$none" ''
case_of empty-file 0

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "debugger views: all checks passed"
