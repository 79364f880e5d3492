#!/usr/bin/env python3
"""Smoke run of the real program under Xvfb: start it, take a screenshot of the
title and of stage 1 in play, and check them against the expected layout.

usage: smoke.py BUILD_DIR SOURCE_DIR [OUT_DIR]

The header picture is looked for in the screenshot to find the client area; then
the playfield at its place must show the title picture pixel for pixel, and,
after "ゲームスタート" (Alt+G, S), the panels of stage 1 in most of its cells.
"""
import os
import shutil
import struct
import subprocess
import sys
import time

from PIL import Image


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw)


def screenshot(display, path):
    run(["import", "-display", display, "-window", "root", path])
    return Image.open(path).convert("RGB")


def find(haystack, needle):
    """Top-left of needle's first row in haystack, checked against the whole needle."""
    hw, hh = haystack.size
    row = needle.crop((0, 0, needle.width, 1)).tobytes()
    data = haystack.tobytes()
    start = 0
    while True:
        at = data.find(row, start)
        if at < 0:
            return None
        if at % 3 == 0:
            x, y = (at // 3) % hw, (at // 3) // hw
            if x + needle.width <= hw and y + needle.height <= hh:
                if haystack.crop((x, y, x + needle.width, y + needle.height)).tobytes() == needle.tobytes():
                    return x, y
        start = at + 1


def main():
    build, source = sys.argv[1], sys.argv[2]
    out = sys.argv[3] if len(sys.argv) > 3 else build
    pictures = os.path.join(source, "assets", "pictures")
    header = Image.open(os.path.join(pictures, "header.png")).convert("RGB")
    title = Image.open(os.path.join(pictures, "title1.png")).convert("RGB")
    sheet = Image.open(os.path.join(pictures, "y11.png")).convert("RGB")

    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    try:
        time.sleep(1.5)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        # A private copy, so the settings file of the run stays out of the build folder.
        home = os.path.join(out, "smoke-home")
        shutil.rmtree(home, ignore_errors=True)
        shutil.copytree(build, home, ignore=shutil.ignore_patterns("CMakeFiles", "*.o", "build-*", "smoke-home",
                                                                     "Testing", "tests", "bench", "fuzz", "tools"))
        game = subprocess.Popen([os.path.join(home, "quillane")], env=env, cwd="/",
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # The opening lasts 2.5 s; then the title.
        deadline = time.time() + 20
        where = None
        while time.time() < deadline:
            time.sleep(0.5)
            shot = screenshot(display, os.path.join(out, "smoke-title.png"))
            # The counters stand on the header, so look for its captions (x 52..112).
            if not where:
                at = find(shot, header.crop((52, 0, 112, 35)))
                where = (at[0] - 52, at[1]) if at else None
            if where:
                fx, fy = where[0] - 24 + 10, where[1] - 8 + 52
                field = shot.crop((fx, fy, fx + 352, fy + 320))
                # The window lays its offer of the stage select over the title's top
                # band (never into the frame): below it the title shows exactly, and
                # the band shows the offer.
                band = 24
                if (field.crop((0, band, 352, 320)).tobytes() == title.crop((0, band, 352, 320)).tobytes()
                        and field.crop((0, 0, 352, band)).tobytes() != title.crop((0, 0, 352, band)).tobytes()):
                    break
        else:
            sys.exit("the title picture never showed in the playfield (header found at %s)" % (where,))
        print("title shown; header at", where)

        # Start a game through the menu: Alt+G opens Game, S is ゲームスタート(&S).
        env_x = dict(os.environ, DISPLAY=display)
        wid = run(["xdotool", "search", "--name", "^Quillane$"], env=env_x).stdout.split()[0]
        run(["xdotool", "windowfocus", "--sync", wid], env=env_x)
        run(["xdotool", "key", "--window", wid, "alt+g"], env=env_x)
        time.sleep(0.5)
        run(["xdotool", "key", "--window", wid, "s"], env=env_x)
        time.sleep(4.0)  # READY 1 s, GO!! 1.2 s, then play
        shot = screenshot(display, os.path.join(out, "smoke-play.png"))
        fx, fy = where[0] - 24 + 10, where[1] - 8 + 52
        stage = open(os.path.join(build, "system", "stages", "001.qst"), "rb").read(272)
        matched = 0
        for x in range(1, 12):
            for y in range(1, 11):
                code = stage[113 + 12 * x + y]
                code = code if code <= 91 else 0
                tile = sheet.crop((32 * (code % 23), 32 * (code // 23), 32 * (code % 23) + 32, 32 * (code // 23) + 32))
                cell = shot.crop((fx + 32 * (x - 1), fy + 32 * (y - 1), fx + 32 * x, fy + 32 * y))
                matched += cell.tobytes() == tile.tobytes()
        print("stage 1 cells drawn as their panels: %d of 110" % matched)
        if matched < 90:
            sys.exit("stage 1 is not on the field")
    finally:
        if game:
            game.terminate()
            try:
                game.wait(5)
            except subprocess.TimeoutExpired:
                game.kill()
        xvfb.terminate()


if __name__ == "__main__":
    main()
