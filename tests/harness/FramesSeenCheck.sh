#!/usr/bin/env bash
# The frames-drawn benchmark's judgement (scripts/frames-seen.py) on looks made for the purpose:
# a picture missing while the watch looked every 2 ms and the X server answered at once was
# never shown, and two in a row are a run; the same picture missing where the look that last saw
# the one before was answered 100 ms late may have been shown unseen (the look read the screen
# somewhere in that wait); the watch's older lines without the wait read as answered at once.
#   FramesSeenCheck.sh FRAMES_SEEN_SCRIPT
set -u
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# looks NAME MISSING LATE_AFTER [two]: ten pictures of 30 ms each, a look every 2 ms; the
# pictures in MISSING never on the screen; the look that last sees LATE_AFTER (none: -1)
# answered 100 ms late; "two" writes the old lines without the wait.
looks() {
    python3 - "$dir/$1.looks" "$2" "$3" "${4:-three}" <<'PY'
import sys
path, missing, late_after, form = sys.argv[1], set(map(int, sys.argv[2].split(','))), int(sys.argv[3]), sys.argv[4]
shown = [n for n in range(10) if n not in missing]
# What each look reads: the last picture shown by then.
numbers = [max(m for m in shown if m <= n) for n in range(10) for _ in range(15)]
held = max((i for i, number in enumerate(numbers) if number == late_after), default=-1)
with open(path, 'w') as out:
    at = 0.0
    for i, number in enumerate(numbers):
        at += 2.0
        wait = 0.3
        if i == held:
            at += 100.0
            wait = 100.0
        out.write(f"{at:.3f} {number}" + (f" {wait:.3f}\n" if form == 'three' else "\n"))
PY
}
judge() {  # judge NAME: the script's figures for the looks
    python3 "$script" "$dir/$1.looks" 10 10 >"$dir/$1.out"
}
expect() {  # expect NAME PATTERN: a line of the figures matches the pattern
    if ! grep -qE -- "$2" "$dir/$1.out"; then
        echo "FAIL ($1): no line matches: $2"
        sed 's/^/    /' "$dir/$1.out"
        failures=$((failures + 1))
    fi
}

looks prompt 4,7,8 -1
judge prompt
expect prompt 'x_never_shown=3: 4 7 8$'
expect prompt 'x_unseen_by_a_late_watch=0: $'
expect prompt 'x_runs_never_shown_two_or_more=1 longest=2: 7-8$'

looks held 4,7,8 3
judge held
expect held 'x_never_shown=2: 7 8$'
expect held 'x_unseen_by_a_late_watch=1: 4$'
expect held 'answers_over_5ms=1'

looks old 4,7,8 -1 two
judge old
expect old 'x_never_shown=3: 4 7 8$'
expect old 'x_runs_never_shown_two_or_more=1 longest=2: 7-8$'

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "frames-seen judgement: all checks passed"
