#!/usr/bin/env python3
"""Measures the real program under Xvfb: start-up to the first frame shown, memory
in use while a stage plays, and CPU use while playing, paused and on the title.

usage: measure.py BUILD_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def rss_mb(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    return 0.0


def cpu_share(pid, seconds):
    c0, t0 = cpu_seconds(pid), time.time()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - c0) / (time.time() - t0)


def startup_log(program, env, runs=9):
    """Runs the program with its start-up log on, several times, and prints the
    median of each step: since the process started and since main began."""
    steps = {}
    order = []
    for _ in range(runs):
        game = subprocess.Popen([program], env=dict(env, QUILLANE_STARTUP_LOG="1"),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            deadline = time.time() + 20
            for line in game.stderr:
                if not line.startswith("startup:"):
                    continue
                parts = line.split()
                exec_ms, main_ms, cpu_ms = float(parts[1]), float(parts[5]), float(parts[9])
                step = " ".join(parts[12:])
                if step not in steps:
                    steps[step] = []
                    order.append(step)
                steps[step].append((exec_ms, main_ms, cpu_ms))
                if "flushed" in step or time.time() > deadline:
                    break
        finally:
            game.terminate()
            game.wait(5)
    median = lambda xs: sorted(xs)[len(xs) // 2]
    print("start-up, median of %d runs (QUILLANE_STARTUP_LOG; since exec is rounded to the kernel's 10 ms ticks):"
          % runs)
    for step in order:
        print("  %7.1f ms since exec  %7.1f ms since main  %7.1f ms processor time  %s"
              % (median([e for e, _, _ in steps[step]]), median([m for _, m, _ in steps[step]]),
                 median([c for _, _, c in steps[step]]), step))


def main():
    build = sys.argv[1]
    display = ":%d" % (190 + os.getpid() % 50)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    home = tempfile.mkdtemp(prefix="quillane-measure-")
    game = None
    try:
        time.sleep(1.5)
        for item in ("quillane", "system", "help"):
            src = os.path.join(build, item)
            (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, os.path.join(home, item))
        for wav in os.listdir(build):
            if wav.endswith(".wav"):
                shutil.copy(os.path.join(build, wav), home)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        startup_log(os.path.join(home, "quillane"), env)
        t0 = time.time()
        game = subprocess.Popen([os.path.join(home, "quillane")], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # First frame: the playfield shows the logo field (not black any more).
        shot = os.path.join(home, "shot.png")
        first = None
        while time.time() - t0 < 20:
            subprocess.run(["import", "-display", display, "-window", "root", shot],
                           check=True, capture_output=True)
            img = Image.open(shot).convert("RGB")
            if img.getbbox() and len(set(img.crop((0, 0, 400, 450)).getdata())) > 8:
                first = time.time() - t0
                break
            time.sleep(0.02)
        print("start-up to the first frame shown: %.0f ms (screenshot polling, upper bound)" % (1000 * first))
        time.sleep(4)
        print("CPU while the title waits: %.1f %% of one core" % cpu_share(game.pid, 5))
        xenv = dict(os.environ, DISPLAY=display)
        wid = subprocess.run(["xdotool", "search", "--name", "^Quillane$"], env=xenv,
                             capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=xenv)
        subprocess.run(["xdotool", "key", "--window", wid, "alt+g"], env=xenv)
        time.sleep(0.4)
        subprocess.run(["xdotool", "key", "--window", wid, "s"], env=xenv)
        time.sleep(3)
        print("CPU while a stage plays: %.1f %% of one core" % cpu_share(game.pid, 5))
        print("memory in use while a stage plays: %.1f MB resident" % rss_mb(game.pid))
        # Another window takes the focus: the play pauses.
        other = subprocess.Popen(["xmessage", "-geometry", "+500+400", "another window"], env=xenv,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(1)
            owid = subprocess.run(["xdotool", "search", "--name", "^xmessage$"], env=xenv,
                                  capture_output=True, text=True).stdout.split()
            if owid:
                subprocess.run(["xdotool", "windowfocus", "--sync", owid[0]], env=xenv)
            time.sleep(1)
            print("CPU while the play is paused (another window focused): %.1f %% of one core"
                  % cpu_share(game.pid, 5) if owid else "paused: no second window could be focused")
        finally:
            other.terminate()
    finally:
        if game:
            game.terminate()
            game.wait(5)
        xvfb.terminate()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
