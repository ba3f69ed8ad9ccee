#!/usr/bin/env python3
"""Measures the engine as a player meets it, on the scene that window_scene.sh builds.

In a real window (a private Xvfb server): the time from starting the program to the text
line on screen (the screen's pixels polled with xwd until the line's band matches a
headless screenshot of the same scene), the CPU the engine and the X server use while the
game waits for a click, and the engine's resident memory then. Headless: the time from
starting the program to the end of a one-frame run, its CPU time and its peak memory.
Every run is printed with the load average beside it, then the medians.
"""

import argparse
import os
import re
import signal
import statistics
import struct
import subprocess
import sys
import time

# The text line's band in the logical screen (window_scene/config.ini: the window at
# (40, 500), text at (56, 28) inside it, 28-pixel glyphs on a 40-pixel pitch), left of
# the click-wait mark.
BAND_X, BAND_Y, BAND_W, BAND_H = 96, 524, 900, 40
SCREEN_W, SCREEN_H = 1280, 800
WINDOW_TITLE = b'"hotaru window scene"'


def load():
    return "%.2f" % os.getloadavg()[0]


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def find_window(display):
    """The game window's top-left corner and size on the screen, or None before it shows."""
    tree = subprocess.run(["xwininfo", "-root", "-tree", "-display", display],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    for line in tree.splitlines():
        if WINDOW_TITLE in line:
            m = re.search(rb"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)", line)
            if m:
                w, h, x, y = (int(m.group(i)) for i in (1, 2, 5, 6))
                return x, y, w, h
    return None


def capture_band(display, window):
    """The band of the logical screen as BGR bytes, or None when it cannot be read. The
    logical screen fills the window's width and its bottom (the menu strip is above it)."""
    left, top = window[0], window[1] + window[3] - 720
    out = subprocess.run(["xwd", "-root", "-silent", "-display", display],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    if len(out) < 100:
        return None
    header_size, = struct.unpack(">I", out[0:4])
    width, height = struct.unpack(">II", out[16:24])
    bits_per_pixel, bytes_per_line = struct.unpack(">II", out[44:52])
    colours, = struct.unpack(">I", out[76:80])
    step = bits_per_pixel // 8  # Xvfb answers 3 or 4 bytes a pixel, blue first
    if step not in (3, 4) or bytes_per_line < width * step:
        return None
    start = header_size + colours * 12
    if left < 0 or top < 0 or width < left + BAND_X + BAND_W or height < top + BAND_Y + BAND_H:
        return None
    rows = []
    for y in range(top + BAND_Y, top + BAND_Y + BAND_H):
        row = out[start + y * bytes_per_line + (left + BAND_X) * step:start + y * bytes_per_line +
                  (left + BAND_X + BAND_W) * step]
        rows.append(row if step == 3 else bytes(b for i, b in enumerate(row) if i % 4 != 3))
    return b"".join(rows)


def band_matches(captured, reference):
    """True when the band differs from the reference in under 1 % of its pixels."""
    if captured is None or len(captured) != len(reference):
        return False
    differing = 0
    limit = BAND_W * BAND_H // 100
    for i in range(0, len(reference), 3):
        if (abs(captured[i] - reference[i]) > 8 or abs(captured[i + 1] - reference[i + 1]) > 8
                or abs(captured[i + 2] - reference[i + 2]) > 8):
            differing += 1
            if differing > limit:
                return False
    return True


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
         "%dx%dx24" % (SCREEN_W, SCREEN_H), "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_fd)
    if not number.strip():
        server.kill()
        sys.exit("window_scene: Xvfb did not start")
    return server, ":" + number.decode().strip()


def window_run(args, display, reference, xvfb_pid):
    env = dict(os.environ, DISPLAY=display)
    load_before = load()
    started = time.monotonic()
    log = open(os.path.join(args.config_dir, "window-run.log"), "w")
    engine = subprocess.Popen([args.hotaru, "--trace", "--config-dir", args.config_dir, args.game],
                              env=env, stdout=subprocess.DEVNULL, stderr=log)
    text_ms = None
    polls = []
    while time.monotonic() - started < args.timeout:
        poll_start = time.monotonic()
        # Asked every time: the window grows and moves when its menu strip appears.
        window = find_window(display)
        band = capture_band(display, window) if window else None
        polls.append(time.monotonic() - poll_start)
        if band_matches(band, reference):
            text_ms = (poll_start - started) * 1000
            break
        if engine.poll() is not None:
            break
    if text_ms is None:
        print("window_scene: no text on screen (the engine %s); its last words:\n%s" %
              ("ended with status %s" % engine.returncode if engine.poll() is not None
               else "still runs", open(log.name).read()[-1500:]), file=sys.stderr)
    log.close()
    result = {"load": load_before, "text_ms": text_ms,
              "poll_ms": statistics.median(polls) * 1000 if polls else 0}
    if text_ms is not None and engine.poll() is None:
        time.sleep(args.settle)
        tick = os.sysconf("SC_CLK_TCK")
        engine_before, server_before = cpu_ticks(engine.pid), cpu_ticks(xvfb_pid)
        time.sleep(args.idle_seconds)
        engine_after, server_after = cpu_ticks(engine.pid), cpu_ticks(xvfb_pid)
        result["cpu_pct"] = (engine_after - engine_before) / tick / args.idle_seconds * 100
        result["x_cpu_pct"] = (server_after - server_before) / tick / args.idle_seconds * 100
        result["rss_mib"] = rss_kib(engine.pid) / 1024
        result["load_after"] = load()
    engine.send_signal(signal.SIGTERM)
    try:
        engine.wait(timeout=10)
    except subprocess.TimeoutExpired:
        engine.kill()
        engine.wait()
    return result


def headless_run(args):
    load_before = load()
    started = time.monotonic()
    engine = subprocess.Popen([args.hotaru, "--headless", "--frames", "1", "--config-dir",
                               args.config_dir, args.game],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(engine.pid, 0)
    wall_ms = (time.monotonic() - started) * 1000
    engine.returncode = status
    return {"load": load_before, "wall_ms": wall_ms,
            "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1000,
            "peak_rss_mib": usage.ru_maxrss / 1024}


def median_of(runs, key):
    values = [r[key] for r in runs if r.get(key) is not None]
    return statistics.median(values) if values else None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("hotaru")
    parser.add_argument("game")
    parser.add_argument("reference", help="the band of a headless screenshot, raw BGR")
    parser.add_argument("--config-dir", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=5.0)
    parser.add_argument("--settle", type=float, default=1.0)
    parser.add_argument("--timeout", type=float, default=30.0)
    args = parser.parse_args()
    with open(args.reference, "rb") as f:
        reference = f.read()
    if len(reference) != BAND_W * BAND_H * 3:
        sys.exit("window_scene: the reference band has the wrong size")

    server, display = start_xvfb()
    try:
        window = []
        for i in range(args.runs):
            r = window_run(args, display, reference, server.pid)
            window.append(r)
            print("window run %d (load %s): text on screen %s ms (polls of %.0f ms), "
                  "CPU waiting %s %% (X server %s %%), RSS %s MiB (load after %s)" %
                  (i + 1, r["load"], "%.0f" % r["text_ms"] if r["text_ms"] else "never",
                   r["poll_ms"], "%.1f" % r["cpu_pct"] if "cpu_pct" in r else "-",
                   "%.1f" % r["x_cpu_pct"] if "x_cpu_pct" in r else "-",
                   "%.1f" % r["rss_mib"] if "rss_mib" in r else "-", r.get("load_after", "-")),
                  flush=True)
    finally:
        server.terminate()
        server.wait()

    headless = []
    for i in range(args.runs):
        r = headless_run(args)
        headless.append(r)
        print("headless run %d (load %s): start to first frame and exit %.0f ms, CPU %.0f ms, "
              "peak RSS %.1f MiB" % (i + 1, r["load"], r["wall_ms"], r["cpu_ms"],
                                     r["peak_rss_mib"]), flush=True)

    def fmt(value, pattern):
        return pattern % value if value is not None else "-"

    print("medians of %d runs (load now %s):" % (args.runs, load()))
    print("  window: start -> text on screen %s ms; CPU while waiting %s %% of one core "
          "(X server %s %%); RSS %s MiB" %
          (fmt(median_of(window, "text_ms"), "%.0f"), fmt(median_of(window, "cpu_pct"), "%.1f"),
           fmt(median_of(window, "x_cpu_pct"), "%.1f"), fmt(median_of(window, "rss_mib"), "%.1f")))
    print("  headless: start -> first frame (and exit) %s ms; CPU %s ms; peak RSS %s MiB" %
          (fmt(median_of(headless, "wall_ms"), "%.0f"), fmt(median_of(headless, "cpu_ms"), "%.0f"),
           fmt(median_of(headless, "peak_rss_mib"), "%.1f")))


if __name__ == "__main__":
    main()
