#!/usr/bin/env bash
# The damaged-presentation campaign (make torture; not part of the tests). Damaged variants of
# the generated presentations (scripts/torture-variants.py) go through the engine in process
# (tests/video/reader/TortureDriver.cpp: open, play at speed 1 and 2, seek, frame step, close;
# the longest single call into the engine is what a user's thread would wait for), then through
# the player itself (opened by command line with real message boxes, watched by
# tests/player/app/AnswerWatchTool.cpp, which asks its window for an answer every 50 ms and
# closes it as a user does; the header the reader refuses always among them), and a few are
# opened 100 times to count threads and handles. Prints a summary by kind and writes a table of
# every variant; the full log is build/<arch>/torture/torture.log, the table table.md beside it.
#   TORTURE_PER_KIND        variants per kind and source of the sampled kinds (default 4)
#   TORTURE_KINDS           only these kinds (comma-separated; default all)
#   TORTURE_SOURCES         only these presentations (comma-separated; default the script's)
#   TORTURE_SECONDS         time after which no new variant starts in the engine (default 900)
#   TORTURE_PLAYER          variants also run through the player: a number picked at random
#                           (default 6) or "all"
#   TORTURE_PLAYER_SECONDS  how long the player runs each (default 12)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
per_kind=${TORTURE_PER_KIND:-4}
seconds=${TORTURE_SECONDS:-900}
player_runs=${TORTURE_PLAYER:-6}
player_seconds=${TORTURE_PLAYER_SECONDS:-12}
select=()
[ -n "${TORTURE_KINDS:-}" ] && select+=(--kinds "$TORTURE_KINDS")
[ -n "${TORTURE_SOURCES:-}" ] && select+=(--sources "$TORTURE_SOURCES")

bash "$root/scripts/build.sh" --target video_torture player_answer_watch QVP QVPVideo \
    orvane_media >/dev/null
. "$root/scripts/wine-env.sh"
ORVANE_XVFB=1 wine_env_start

out="$BUILD_DIR/torture"
rm -rf "$out"
mkdir -p "$out/variants"
python3 "$root/scripts/torture-variants.py" "$BUILD_DIR/media" "$out/variants" "$per_kind" \
    "${select[@]}"
log="$out/torture.log"
: >"$log"
list="$out/list.txt"
while read -r _ name _; do
    echo "Z:${out//\//\\}\\variants\\$name"
done <"$out/variants/variants.txt" >"$list"
total=$(wc -l <"$list")

# The engine in process; a hang (watchdog, exit 3) or a crash ends the driver, which then
# goes on after the file it stopped at.
driver="$BUILD_DIR/tests/bin/video_torture.exe"
deadline=$(($(date +%s) + seconds))
next=0
while [ "$next" -lt "$total" ] && [ "$(date +%s)" -lt "$deadline" ]; do
    set +e
    timeout $((deadline - $(date +%s) + 120)) wine "$driver" "$(winepath -w "$list")" "$next" \
        >"$out/run.txt" 2>/dev/null
    rc=$?
    set -e
    tr -d '\r' <"$out/run.txt" >>"$log"
    last=$(tr -d '\r' <"$out/run.txt" | awk '/^FILE /{n=$2} END{print n}')
    if [ "$rc" -eq 0 ]; then
        break
    fi
    # The campaign's time ran out inside a file: that is not the file's doing (the driver's
    # watchdog reports a file that hangs), so it is neither a crash nor counted as tried.
    if [ "$rc" -eq 124 ] && [ "$(date +%s)" -ge "$deadline" ] && [ -n "$last" ]; then
        echo "CUT $(sed -n "$((last + 1))p" "$list") (the campaign's time ran out)" >>"$log"
        break
    fi
    if [ -z "$last" ]; then
        echo "torture: the driver failed before its first file (exit $rc)" >&2
        exit 1
    fi
    if ! tr -d '\r' <"$out/run.txt" | grep -q "^HANG "; then
        echo "CRASH $(sed -n "$((last + 1))p" "$list") exit=$rc" >>"$log"
    fi
    next=$((last + 1))
done

# Threads and handles across 100 opens: a refused header, a cut data object, an intact file.
for name in sample-video1--header-bytes-1.wmv sample-video1--truncate-packet-1.wmv; do
    [ -f "$out/variants/$name" ] || continue
    timeout 600 wine "$driver" --repeat 100 "Z:${out//\//\\}\\variants\\$name" 2>/dev/null |
        tr -d '\r' >>"$log" || echo "REPEAT $name failed" >>"$log"
done
timeout 600 wine "$driver" --repeat 100 "$(winepath -w "$BUILD_DIR/media/one-video.wmv")" \
    2>/dev/null | tr -d '\r' >>"$log" || echo "REPEAT one-video.wmv failed" >>"$log"

# The player itself on a sample of the variants, or on all of them.
settings="$out/settings"
watch="$BUILD_DIR/tests/bin/player_answer_watch.exe"
program=$(winepath -w "$BUILD_DIR/bin/QVP.exe")
if [ "$player_runs" = all ]; then
    sample=$(awk '{print $2}' "$out/variants/variants.txt")
else
    sample=$(awk '{print $2}' "$out/variants/variants.txt" | awk -v n="$player_runs" \
        'BEGIN{srand(36)} {a[NR]=$0}
         END{for(i=1;i<=n&&i<=NR;i++){k=int(rand()*NR)+1; print a[k]}}')
fi
cp "$BUILD_DIR/media/damaged-header-ff.wmv" "$out/variants/"
for name in damaged-header-ff.wmv $sample; do
    rm -rf "$settings"
    mkdir -p "$settings"
    path="Z:${out//\//\\}\\variants\\$name"
    # Real message boxes, as a user sees them; the watcher closes every window the program
    # shows, the box included, while the code that showed the box still waits for its answer.
    watched=$(ORVANE_SETTINGS_DIR="$(winepath -w "$settings")" \
        timeout $((player_seconds + 120)) wine "$watch" "$player_seconds" "$program" "$path" /P \
        2>/dev/null | tr -d '\r' | grep '^WATCH ' || echo "WATCH failed")
    trace=$(cat "$settings"/DebInfo/QVR_trc_*.txt 2>/dev/null | tr -d '\r' || true)
    # What the trace says: a local file that plays writes "Play from <position>", its end
    # "Stop at <position>", and every message box its text after "Mess: " (a cut file does
    # both: it plays, then says so).
    ended=nothing
    played=0
    grep -q "Play from " <<<"$trace" && played=1
    if grep -q "Mess: " <<<"$trace"; then
        [ "$played" = 1 ] && ended=played,message || ended=message
    elif [ "$played" = 1 ]; then
        ended=played
    fi
    grep -q "Exit: settings saved" <<<"$trace" || ended="$ended,no-normal-exit"
    stop=$(grep -m1 -o "Stop at [0-9.]*" <<<"$trace" | cut -c9- || true)
    said=$(grep -m1 -o "Mess: .*" <<<"$trace" | cut -c7-80 || true)
    echo "PLAYER $name outcome=$ended end=${stop:--} ${watched#WATCH }${said:+ said=\"$said\"}" \
        >>"$log"
done

# Summary by kind, and the table of every variant.
python3 - "$out/variants/variants.txt" "$log" "$total" "$out/table.md" <<'PY'
import collections, re, sys
kinds = {}
whats = {}
for line in open(sys.argv[1]):
    kind, name, what = (line.split() + ['-'])[:3]
    kinds[name] = kind
    whats[name] = what.replace('_', ' ')
by = collections.defaultdict(collections.Counter)
slowest = (0, '', '')
longest_call = (0, '', '')
closes = (0, '')
tried = 0
engine = {}
for line in open(sys.argv[2]):
    m = re.match(r'(DONE|HANG|CRASH) \S*\\(\S+)', line)
    if m:
        name = m.group(2)
        kind = kinds.get(name, '?')
        tried += 1
        if m.group(1) == 'DONE':
            outcome = re.search(r'outcome=(\S+)', line).group(1)
            by[kind][outcome] += 1
            s = re.search(r'slowest=(\d+)\((.*?)\)', line)
            if int(s.group(1)) > slowest[0]:
                slowest = (int(s.group(1)), s.group(2), name)
            c = re.search(r'call=(\d+)\((.*?)\)', line)
            if int(c.group(1)) > longest_call[0]:
                longest_call = (int(c.group(1)), c.group(2), name)
            close = int(re.search(r'close=(\d+)', line).group(1))
            if close > closes[0]:
                closes = (close, name)
            detail = re.search(r'detail=(.*)', line).group(1).strip()
            engine[name] = (outcome, '%s ms (%s)' % (c.group(1), c.group(2)), detail[:60])
        else:
            by[kind][m.group(1).lower()] += 1
            engine[name] = (m.group(1), '-', '')
print('torture: %d of %s variants run through the engine' % (tried, sys.argv[3]))
for kind in sorted(by):
    print('  %-20s %s' % (kind, ', '.join('%s %d' % kv for kv in sorted(by[kind].items()))))
print('  slowest step: %d ms (%s, %s)' % slowest)
print('  longest engine call: %d ms (%s, %s)' % longest_call)
print('  slowest close: %d ms (%s)' % closes)
player = {}
for line in open(sys.argv[2]):
    m = re.match(r'PLAYER (\S+) outcome=(\S+) end=(\S+) (.*)', line)
    if not m:
        continue
    fields = dict(re.findall(r'(\w+)=(\S+)', m.group(4)))
    fields['state'] = 'HANG' if ' HANG ' in m.group(4) else 'closed'
    said = re.search(r'said="(.*)"', line)
    player[m.group(1)] = (m.group(2), m.group(3), fields, said.group(1) if said else '')
if player:
    longest = max((int(f.get('longest', '0ms')[:-2]), n) for n, (_, _, f, _) in player.items()
                  if f.get('longest'))
    windows = max((int(f.get('window', '0ms')[:-2]), n) for n, (_, _, f, _) in player.items()
                  if f.get('window'))
    print('  player: %d runs; longest wait for an answer %d ms (%s); slowest first answer '
          '%d ms (%s)' % ((len(player),) + longest + windows))
    outcomes = collections.Counter(o for o, _, _, _ in player.values())
    print('  player outcomes: ' + ', '.join('%s %d' % kv for kv in sorted(outcomes.items())))
    # Every run that kept the user waiting more than 2 s, went unanswered or did not close.
    for n, (o, e, f, said) in sorted(player.items()):
        if f.get('unanswered', '0') != '0' or f['state'] == 'HANG' or \
                int(f.get('longest', '0ms')[:-2]) > 2000:
            print('  PLAYER %s %s longest=%s %s' % (n, o, f.get('longest'), f['state']))
with open(sys.argv[4], 'w') as t:
    t.write('| variant | kind | what was changed | engine | longest engine call | '
            'player | play ended at | first answer | longest wait | closed | message |\n')
    t.write('|---|---|---|---|---|---|---|---|---|---|---|\n')
    for name in sorted(set(engine) | set(player), key=lambda n: (kinds.get(n, ''), n)):
        e = engine.get(name, ('-', '-', ''))
        p = player.get(name, ('-', '-', {}, ''))
        message = p[3] or (e[2] if e[0] == 'message' else '')
        t.write('| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' % (
            name, kinds.get(name, '-'), whats.get(name, '-'), e[0], e[1], p[0], p[1],
            p[2].get('window', '-'), p[2].get('longest', '-'), p[2].get('state', '-'),
            message.replace('|', '/')))
print('  table: ' + sys.argv[4])
for line in open(sys.argv[2]):
    if line.startswith(('REPEAT', 'HANG', 'CRASH')):
        print('  ' + line.strip())
PY
