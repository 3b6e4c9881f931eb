#!/usr/bin/env python3
"""Figures of the pictures the X server showed, from scripts/screen-watch.c's looks.

   frames-seen.py LOOKS FRAMES FPS [LABEL]

LOOKS holds "milliseconds number [wait]" lines (-1: no picture read; wait: how long the X
server took to answer the look, which read the screen somewhere in that time). The plays are
told apart by the numbers going back to the start. For each play it prints the pictures seen of
the file's FRAMES, the one-picture flashes (number % FPS == FPS // 2) among them, the pictures
never seen while the watch looked at least every 10 ms around them (never on the screen), those
never seen while the watch itself was late or the X server answered it late (they may have been
shown and gone unseen, or the server drew nothing meanwhile), the runs of two or more pictures
in a row never shown and those of pictures never seen either way, and the watch's pace.
"""
import sys

MOST_GAP_MS = 10.0
# A look answered later than this dates what it read no better than to within that wait: it
# does not count as a look at a known time.
MOST_WAIT_MS = MOST_GAP_MS / 2


def rounds_of(looks, frames):
    """Splits the looks into plays: a play ends where the numbers fall back to the start."""
    plays = []
    current = []
    highest = -1
    for at, number, wait in looks:
        if number >= frames:
            number = -1
        if number >= 0 and highest >= 30 and number < highest - 30 and number < 30:
            plays.append(current)
            current = []
            highest = -1
        current.append((at, number, wait))
        highest = max(highest, number)
    if any(n >= 0 for _, n, _ in current):
        plays.append(current)
    return plays


def watched_through(times, begin, end):
    """Whether the watch looked at least every MOST_GAP_MS from begin to end."""
    previous = begin
    for at in times:
        if at < begin:
            continue
        if at > end:
            break
        if at - previous > MOST_GAP_MS:
            return False
        previous = at
    return end - previous <= MOST_GAP_MS


def runs_of(numbers):
    """The runs of two or more numbers in a row among the sorted numbers."""
    runs = []
    run = []
    for n in numbers:
        if run and n == run[-1] + 1:
            run.append(n)
        else:
            if len(run) >= 2:
                runs.append(run)
            run = [n]
    if len(run) >= 2:
        runs.append(run)
    return runs


def report(play, frames, fps, label):
    times = [at for at, _, _ in play]
    dated = [at for at, _, wait in play if wait <= MOST_WAIT_MS]
    first = {}
    last = {}
    # The earliest the last look that saw each picture may have read it.
    last_read = {}
    for at, number, wait in play:
        if number < 0:
            continue
        first.setdefault(number, at)
        last[number] = at
        last_read[number] = at - wait
    begin = times[0]
    end = times[-1]
    missed = []
    late = []
    for n in range(frames):
        if n in first:
            continue
        before = max((last_read[m] for m in range(n) if m in last_read), default=begin)
        after = min((first[m] for m in range(n + 1, frames) if m in first), default=end)
        (missed if watched_through(dated, before, after) else late).append(n)
    runs = runs_of(missed)
    unseen_runs = runs_of(sorted(missed + late))
    flash = fps // 2
    flashes = [n for n in range(frames) if n % fps == flash]
    flashes_seen = sum(1 for n in flashes if n in first)
    once = sum(1 for n in first if first[n] == last[n])
    gaps = [b - a for a, b in zip(times, times[1:])]
    seconds = (end - begin) / 1000.0
    print(f"{label} x_frames_seen={len(first)} of {frames}")
    print(f"{label} x_flashes_seen={flashes_seen} of {len(flashes)}")
    print(f"{label} x_never_shown={len(missed)}: {' '.join(map(str, missed[:30]))}")
    print(f"{label} x_unseen_by_a_late_watch={len(late)}: {' '.join(map(str, late[:30]))}")
    for name, found in (("never_shown", runs), ("unseen", unseen_runs)):
        print(f"{label} x_runs_{name}_two_or_more={len(found)}"
              f" longest={max(map(len, found), default=0)}"
              f": {' '.join(f'{r[0]}-{r[-1]}' for r in found[:12])}")
    print(f"{label} x_seen_in_one_look_only={once}")
    print(f"{label} x_watch_looks_per_second={len(times) / max(seconds, 0.001):.0f}"
          f" longest_gap_ms={max(gaps, default=0):.1f}"
          f" gaps_over_10ms={sum(1 for g in gaps if g > MOST_GAP_MS)}"
          f" longest_answer_ms={max((w for _, _, w in play), default=0):.1f}"
          f" answers_over_{MOST_WAIT_MS:.0f}ms={sum(1 for _, _, w in play if w > MOST_WAIT_MS)}")


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    frames = int(sys.argv[2])
    fps = int(sys.argv[3])
    label = sys.argv[4] if len(sys.argv) > 4 else ""
    looks = []
    with open(sys.argv[1], encoding="ascii") as source:
        for line in source:
            parts = line.split()
            if len(parts) in (2, 3):
                wait = float(parts[2]) if len(parts) == 3 else 0.0
                looks.append((float(parts[0]), int(parts[1]), wait))
    plays = rounds_of(looks, frames)
    if not plays:
        print(f"{label} no picture read off the X server")
        return 1
    for index, play in enumerate(plays, 1):
        report(play, frames, fps, f"{label} round={index}" if label else f"round={index}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
