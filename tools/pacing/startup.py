#!/usr/bin/env python3
"""Start-up of the game and of the stage editor against a bare Qt Widgets window
with a menu bar, timed side by side on the same display at the same moment.

usage: startup.py BUILD_DIR [RUNS]

Each run starts the programs one after the other (in turn, so a machine that
grows busier or quieter weighs on all alike): the bare window, the game, the
editor and the bare window again at the size of the editor's, with their start-up log
on, and takes the wall-clock time from the start of the process to the log line
that says the first frame is painted and flushed. Prints the median of each and
the ratios against the bare window, and beside them two figures that a busy
machine moves much less: the processor time the process has used by then (all
its threads) and the page faults it has taken (each costs the kernel a few
microseconds, on a virtual machine often ten or more). Uses $DISPLAY as it is (run it under
xvfb-run, or with QT_QPA_PLATFORM=offscreen).
"""
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import tempfile
import time


def minor_faults(pid):
    """The page faults the process has taken so far, from /proc."""
    with open("/proc/%d/stat" % pid) as f:
        stat = f.read()
    return int(stat[stat.rindex(")") + 2:].split()[7])


def first_frame(command, env):
    """Milliseconds from the start of the process to its first frame on screen,
    the processor milliseconds used by then, the page faults taken and the
    window's size ("WxH", as the program's log gives it)."""
    t0 = time.perf_counter()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    try:
        for line in proc.stderr:
            if line.startswith("startup:") and "flushed" in line:
                wall = 1000 * (time.perf_counter() - t0)
                fields = line.split()
                cpu = float(fields[fields.index("cpu") - 2])
                size = line.rsplit("(window ", 1)[1].rstrip(")\n") if "(window " in line else None
                return wall, cpu, minor_faults(proc.pid), size
        raise RuntimeError("%s ended before its first frame" % command[0])
    finally:
        proc.terminate()
        proc.wait(10)


def hold_display():
    """Keeps a connection to the X server open while the programs come and go.

    An X server resets itself when its last client leaves (Xvfb does, unless
    started with -noreset): it reloads its keyboard maps and fonts, which takes it
    tens of milliseconds of processor time. A program started right after would
    wait for that and be timed with it, as on no desktop, where the session keeps
    the server busy with clients. Returns the connection (None offscreen or
    without libX11), to be kept alive as long as the runs last."""
    if os.environ.get("QT_QPA_PLATFORM", "xcb") != "xcb" or not os.environ.get("DISPLAY"):
        return None
    name = ctypes.util.find_library("X11")
    if not name:
        return None
    xlib = ctypes.CDLL(name)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    return xlib.XOpenDisplay(None) or None


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    held = hold_display()
    programs = [("bare Qt window", ["quillane-bare-window"]), ("game", ["quillane"]),
                ("stage editor", ["quillane-editor"])]
    with tempfile.TemporaryDirectory(prefix="quillane-startup-") as home:
        # The player's settings and folders in a scratch place, the same for every run.
        env = dict(os.environ, QUILLANE_STARTUP_LOG="1",
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"))
        def run(command):
            return first_frame([os.path.join(build, command[0])] + command[1:], env)

        sizes = {}
        for name, command in programs:  # one run each to warm the disk cache
            sizes[name] = run(command)[3]
        # The editor's window is larger than the game's: a bare window of its size
        # shows what the size alone costs.
        size = sizes["stage editor"]
        if size:
            command = ["quillane-bare-window", "--size", size]
            run(command)
            programs.append(("bare, editor's size", command))
        times = {name: [] for name, _ in programs}
        for _ in range(runs):
            for name, command in programs:
                times[name].append(run(command))
                time.sleep(0.05)

    def median(name, i):
        return statistics.median(t[i] for t in times[name])

    print("start-up to the first frame painted and flushed, median of %d runs (%s%s):"
          % (runs, os.environ.get("QT_QPA_PLATFORM") or "display " + os.environ.get("DISPLAY", "?"),
             ", its connection held between runs" if held else ""))
    for name, _ in programs:
        print("  %-19s %6.1f ms  (fastest %6.1f ms)  %.2f x the bare window;"
              "  processor %6.1f ms  %.2f x;  page faults %5d  %.2f x"
              % (name, median(name, 0), min(t[0] for t in times[name]),
                 median(name, 0) / median("bare Qt window", 0),
                 median(name, 1), median(name, 1) / median("bare Qt window", 1),
                 median(name, 2), median(name, 2) / median("bare Qt window", 2)))
    if "bare, editor's size" in times:
        print("  the stage editor against a bare window of its size (%s): %.2f x, processor %.2f x"
              % (size, median("stage editor", 0) / median("bare, editor's size", 0),
                 median("stage editor", 1) / median("bare, editor's size", 1)))


if __name__ == "__main__":
    main()
