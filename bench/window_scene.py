#!/usr/bin/env python3
"""Measures the engine as a player meets it, on the scene that window_scene.sh builds.

In a real window (a private Xvfb server): the time from starting the program to the text
line on screen (the screen's pixels polled through libX11 until the line's band matches a
headless screenshot of the same scene), the CPU the engine and the X server use while the
game waits for a click, and the engine's resident memory then. Headless: the time from
starting the program to the end of a one-frame run, its CPU time and its peak memory.
Every run is printed with the load average beside it, then the medians.
"""

import argparse
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import time

# The text line's band in the logical screen (window_scene/config.ini: the window at
# (40, 500), text at (56, 28) inside it, 28-pixel glyphs on a 40-pixel pitch), left of
# the click-wait mark.
BAND_X, BAND_Y, BAND_W, BAND_H = 96, 524, 900, 40
SCREEN_W, SCREEN_H = 1280, 800
WINDOW_TITLE = b"hotaru window scene"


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


class XScreen:
    """The screen's pixels read straight from the X server (libX11 through ctypes). A poll is
    a few round trips and no new process, so the poller takes little of the CPU the engine
    starts with on a machine of two cores."""

    ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)
    Z_PIXMAP = 2

    class Image(ctypes.Structure):  # the leading fields of Xlib's XImage
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                    ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                    ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                    ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

    def __init__(self, display):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        x.XGetImage.restype = ctypes.POINTER(XScreen.Image)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.c_void_p]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window that goes between two requests is an error Xlib would end the process for.
        self.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda display, event: 0)
        x.XSetErrorHandler(self.handler)
        self.x = x
        self.display = x.XOpenDisplay(display.encode())
        if not self.display:
            sys.exit("window_scene: cannot open the display " + display)
        self.root = x.XDefaultRootWindow(self.display)
        self.root_w, self.root_h = self.geometry(self.root)[2:]

    def close(self):
        self.x.XCloseDisplay(self.display)

    def geometry(self, window):
        root, border, depth = ctypes.c_ulong(), ctypes.c_uint(), ctypes.c_uint()
        x, y, w, h = ctypes.c_int(), ctypes.c_int(), ctypes.c_uint(), ctypes.c_uint()
        if not self.x.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x),
                                   ctypes.byref(y), ctypes.byref(w), ctypes.byref(h),
                                   ctypes.byref(border), ctypes.byref(depth)):
            return None
        return x.value, y.value, w.value, h.value

    def find_window(self):
        """The game window's top-left corner and size on the screen, or None before it
        shows. Without a window manager it is a child of the root window."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, self.root, ctypes.byref(root),
                                 ctypes.byref(parent), ctypes.byref(children),
                                 ctypes.byref(count)):
            return None
        found = None
        for i in range(count.value):
            name = ctypes.c_char_p()
            if self.x.XFetchName(self.display, children[i], ctypes.byref(name)) and name.value:
                if name.value == WINDOW_TITLE:
                    found = self.geometry(children[i])
                self.x.XFree(name)
        if children:
            self.x.XFree(children)
        return found

    def capture_band(self, window):
        """The band of the logical screen as BGR bytes, or None when it cannot be read. The
        logical screen fills the window's width and its bottom (the menu strip is above
        it)."""
        left, top = window[0] + BAND_X, window[1] + window[3] - 720 + BAND_Y
        if left < 0 or top < 0 or left + BAND_W > self.root_w or top + BAND_H > self.root_h:
            return None
        image = self.x.XGetImage(self.display, self.root, left, top, BAND_W, BAND_H,
                                 XScreen.ALL_PLANES, XScreen.Z_PIXMAP)
        if not image:
            return None
        i = image.contents
        step = i.bits_per_pixel // 8  # Xvfb answers 3 or 4 bytes a pixel, blue first
        raw = (ctypes.string_at(i.data, i.bytes_per_line * BAND_H)
               if step in (3, 4) and i.bytes_per_line >= BAND_W * step else None)
        self.x.XDestroyImage(image)
        if raw is None:
            return None
        band = bytearray(BAND_W * BAND_H * 3)
        for y in range(BAND_H):
            row = raw[y * i.bytes_per_line:y * i.bytes_per_line + BAND_W * step]
            out = y * BAND_W * 3
            for channel in range(3):
                band[out + channel:out + BAND_W * 3:3] = row[channel::step]
        return bytes(band)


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


def window_run(args, display, screen, reference, xvfb_pid):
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
        window = screen.find_window()
        band = screen.capture_band(window) if window else None
        polls.append(time.monotonic() - poll_start)
        if band_matches(band, reference):
            text_ms = (poll_start - started) * 1000
            break
        if engine.poll() is not None:
            break
        time.sleep(args.poll_pause)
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
    parser.add_argument("--poll-pause", type=float, default=0.002,
                        help="seconds between two looks at the screen")
    args = parser.parse_args()
    with open(args.reference, "rb") as f:
        reference = f.read()
    if len(reference) != BAND_W * BAND_H * 3:
        sys.exit("window_scene: the reference band has the wrong size")

    server, display = start_xvfb()
    screen = XScreen(display)
    try:
        window = []
        for i in range(args.runs):
            r = window_run(args, display, screen, reference, server.pid)
            window.append(r)
            print("window run %d (load %s): text on screen %s ms (polls of %.0f ms), "
                  "CPU waiting %s %% (X server %s %%), RSS %s MiB (load after %s)" %
                  (i + 1, r["load"], "%.0f" % r["text_ms"] if r["text_ms"] else "never",
                   r["poll_ms"], "%.1f" % r["cpu_pct"] if "cpu_pct" in r else "-",
                   "%.1f" % r["x_cpu_pct"] if "x_cpu_pct" in r else "-",
                   "%.1f" % r["rss_mib"] if "rss_mib" in r else "-", r.get("load_after", "-")),
                  flush=True)
    finally:
        screen.close()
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
