#!/usr/bin/env python3
"""A long headless session of the demo: seeded random clicks, keys, wheel turns, quick saves
and loads, menus opened and closed, for FRAMES frames of 16 ms of virtual time, with the
engine's resident memory read at every minute of virtual time.

    soak.py HOTARU GAME_DIR [--frames N] [--seed S] [--work DIR]

The memory of each minute is read when the engine writes that minute's state dump, so it
belongs to that moment of the run. After five minutes of warm-up, the median of the second
half of the minutes may not lie more than 4 MiB above the first half's. Prints one line per minute and a summary; exits 1 when
the memory after warm-up grows beyond noise, the engine ends early, or a sanitizer reports.
"""

import argparse
import os
import random
import statistics
import shutil
import subprocess
import sys
import tempfile
import time

FRAMES_PER_MINUTE = 3750  # 60 s / 16 ms
WARM_UP_MINUTES = 5
GROWTH_NOISE_MIB = 4.0  # between the medians of the two halves


def random_input(frames, seed):
    """Events a restless player makes. Clicks stay below the top edge, where a maximised
    window's bar would offer to end the game; a right click is answered by another, which
    closes what it opened."""
    rng = random.Random(seed)
    lines = ["60 click 640 300", "80 click 300 200", "164 text なつ", "166 key Enter"]
    frame = 200
    while frame < frames - 10:
        roll = rng.random()
        if roll < 0.55:
            lines.append(f"{frame} click {rng.randrange(40, 1240)} {rng.randrange(80, 700)}")
        elif roll < 0.65:
            lines.append(f"{frame} key Enter")
        elif roll < 0.70:
            lines.append(f"{frame} wheel {rng.choice([-3, -1, 1, 2])}")
        elif roll < 0.75:
            lines.append(f"{frame} click {rng.randrange(40, 1240)} {rng.randrange(80, 700)} right")
            frame += rng.randrange(20, 80)
            lines.append(f"{frame} click 640 400 right")
        elif roll < 0.80:
            lines.append(f"{frame} key S")
        elif roll < 0.84:
            lines.append(f"{frame} key L")
        elif roll < 0.88:
            lines.append(f"{frame} keydown Ctrl")
            frame += rng.randrange(30, 300)
            lines.append(f"{frame} keyup Ctrl")
        elif roll < 0.91:
            lines.append(f"{frame} key Backspace")
            frame += rng.randrange(20, 120)
            lines.append(f"{frame} wheel 2")
            frame += 10
            lines.append(f"{frame} key Escape")
        elif roll < 0.94:
            lines.append(f"{frame} key A")
        elif roll < 0.97:
            lines.append(f"{frame} key Space")
            frame += rng.randrange(20, 100)
            lines.append(f"{frame} key Space")
        else:
            lines.append(f"{frame} key W")
        frame += rng.randrange(6, 90)
    return "\n".join(lines) + "\n"


def resident_mib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("hotaru")
    parser.add_argument("game")
    parser.add_argument("--frames", type=int, default=216000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work")
    args = parser.parse_args()

    work = args.work or tempfile.mkdtemp(prefix="hotaru-soak-")
    game = os.path.join(work, "game")
    shutil.rmtree(game, ignore_errors=True)
    shutil.copytree(args.game, game, ignore=shutil.ignore_patterns(".build", "save"))
    with open(os.path.join(work, "input.txt"), "w") as f:
        f.write(random_input(args.frames, args.seed))
    minutes = args.frames // FRAMES_PER_MINUTE
    dumps = [os.path.join(work, f"minute{m}.json") for m in range(1, minutes + 1)]
    for d in dumps:
        if os.path.exists(d):
            os.remove(d)
    command = [args.hotaru, "--headless", "--frames", str(args.frames), "--input",
               os.path.join(work, "input.txt"), "--config-dir", work]
    for m, d in enumerate(dumps, 1):
        command += ["--dump-state", f"{m * FRAMES_PER_MINUTE}:{d}"]
    command.append(game)

    errors = open(os.path.join(work, "stderr.txt"), "w")
    started = time.monotonic()
    engine = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors)
    rss = []
    next_minute = 0
    while True:
        while next_minute < minutes and os.path.exists(dumps[next_minute]):
            mib = resident_mib(engine.pid)
            if mib is None:
                break
            rss.append(mib)
            next_minute += 1
            print(f"minute {next_minute:3d}  resident {mib:7.1f} MiB  "
                  f"({time.monotonic() - started:6.0f} s)", flush=True)
        if engine.poll() is not None:
            break
        time.sleep(0.05)
    errors.close()
    with open(os.path.join(work, "stderr.txt")) as f:
        stderr = f.read()

    failed = []
    if engine.returncode != 0:
        failed.append(f"the engine ended with status {engine.returncode}")
    if len(rss) < minutes:
        failed.append(f"only {len(rss)} of {minutes} minutes were reached")
    if "Sanitizer" in stderr or "runtime error" in stderr:
        failed.append("a sanitizer reported (see stderr.txt)")
    later = rss[WARM_UP_MINUTES:]
    if len(later) >= 4:
        # Memory follows the screen on show (a gallery holds more pictures than a page of
        # text), so single minutes are noisy: the medians of the two halves after warm-up
        # and the straight line through every minute say whether it grows.
        half = len(later) // 2
        growth = statistics.median(later[half:]) - statistics.median(later[:half])
        slope = statistics.linear_regression(range(len(later)), later).slope * 60
        print(f"after warm-up: lowest {min(later):.1f}, highest {max(later):.1f}, "
              f"median {statistics.median(later):.1f} MiB; second half's median "
              f"{growth:+.1f} MiB on the first's; trend {slope:+.1f} MiB an hour")
        if growth > GROWTH_NOISE_MIB:
            failed.append(f"resident memory grew by {growth:.1f} MiB after warm-up")
    print(f"{args.frames} frames in {time.monotonic() - started:.0f} s of real time; work folder {work}")
    for f in failed:
        print("soak: " + f, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
