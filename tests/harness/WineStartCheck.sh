#!/usr/bin/env bash
# Wine's 64-bit loader starts with its addresses unrandomised (the launchers of
# scripts/wine-env.sh), and so does every process Wine starts from it: the loader's heap then
# follows the loader, below the address where Wine maps its shared user data, and no start can
# find that address taken. Run by ctest in the scripts' Wine environment.
set -u
if [ "${ORVANE_ARCH:-}" != x86_64 ]; then
    echo "SKIP: the 64-bit loader's launchers are for x86_64 runs (ORVANE_ARCH '${ORVANE_ARCH:-}')"
    exit 77
fi
if ! setarch x86_64 -R true 2>/dev/null; then
    echo "SKIP: this machine refuses a process without address randomisation (setarch -R)"
    exit 77
fi
shared=$((0x7ffe0000))
no_randomize=$((0x0040000))
fail=0
bad() { echo "FAIL: $*"; fail=1; }

dir=$(mktemp -d)
# A console kept open on a pipe: the started process and the interpreter it starts stay up
# until the pipe closes. Wine starts a process detached from its parent: a mark in the
# environment, which they inherit, finds them.
mark="ORVANE_WINE_START_CHECK=$$"
mkfifo "$dir/in"
env "$mark" wine cmd <"$dir/in" >/dev/null 2>&1 &
started=$!
exec 7>"$dir/in"
marked() {
    local environ pid
    for environ in $(grep -lzx "$mark" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${environ#/proc/}
        echo "${pid%/environ}"
    done
}
finish() {
    local pid
    exec 7>&-
    for _ in $(seq 1 100); do
        [ -z "$(marked)" ] && break
        sleep 0.1
    done
    for pid in $(marked); do
        kill -9 "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$dir"
}
trap finish EXIT

processes=()
for _ in $(seq 1 300); do
    mapfile -t processes < <(marked)
    [ ${#processes[@]} -ge 2 ] && break
    kill -0 "$started" 2>/dev/null || break
    sleep 0.1
done
[ ${#processes[@]} -ge 2 ] ||
    bad "wine cmd (process $started) started no process of its own within 30 s"

for pid in "${processes[@]}"; do
    what=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)
    personality=$(cat "/proc/$pid/personality" 2>/dev/null) || continue
    if (( (0x$personality & no_randomize) == 0 )); then
        bad "process $pid ($what) runs with its addresses randomised (personality $personality)"
    fi
    heap=$(sed -n 's/^\([0-9a-f]*\)-\([0-9a-f]*\) .*\[heap\]$/\1 \2/p' "/proc/$pid/maps" 2>/dev/null)
    if [ -n "$heap" ] && (( 0x${heap%% *} < shared && 0x${heap##* } > shared )); then
        bad "process $pid ($what): its heap ${heap/ /-} covers the shared user data"
    elif [ -n "$heap" ] && (( 0x${heap%% *} >= shared )); then
        bad "process $pid ($what): its heap starts at ${heap%% *}, above the shared user data," \
            "where the kernel could as well have put it on it"
    fi
    echo "process $pid ($what): personality $personality, heap ${heap/ /-}"
done
[ $fail = 0 ] && echo "PASS: ${#processes[@]} Wine processes start with unrandomised addresses"
exit $fail
