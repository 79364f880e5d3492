"""Checks on Quillane's shipped pictures and sounds.

Run with `python3 -m pytest tests/assets` or `python3 tests/assets/test_assets.py`.
Needs Pillow; sounds are read with the standard `wave` module.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import wave
import array
import math

from PIL import Image

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PICS = os.path.join(ROOT, "assets", "pictures")
SOUNDS = os.path.join(ROOT, "assets", "sounds")
ICONS = os.path.join(ROOT, "assets", "icons", "hicolor")
ART = os.path.join(ROOT, "tools", "art")

WHITE = (255, 255, 255)

SIZES = {
    "y11.png": (736, 128),
    "ororo1.png": (1024, 32),
    "moe1.png": (512, 32),
    "moe2.png": (512, 32),
    "moe3.png": (512, 32),
    "logosf.png": (1000, 24),
    "logosf1.png": (300, 24),
    "smllogos.png": (289, 16),
    "title1.png": (352, 320),
    "header.png": (320, 35),
    "counter2.png": (80, 16),
    "counterl2.png": (121, 15),
    "panelshd.png": (35, 35),
    "qcfg.png": (68, 17),
    "allclear.png": (240, 200),
    "icon.png": (32, 32),
    "hand.png": (32, 32),
}

# strip -> (frame width, frame height, frames, frames that must be blank)
STRIPS = {
    "ororo1.png": (32, 32, 32, {20}),
    "moe1.png": (32, 32, 16, set()),
    "moe2.png": (32, 32, 16, set()),
    "moe3.png": (32, 32, 16, set()),
    "logosf.png": (200, 24, 5, set()),
    "logosf1.png": (300, 24, 1, set()),
    "smllogos.png": (144, 16, 2, set()),
    "qcfg.png": (17, 17, 4, set()),
}

SOUND_NAMES = ["getin", "ninten", "reverse", "auto", "final", "over", "power",
               "warp", "cls", "pokopoko", "erase", "rivuzi"]
# longest allowed length in seconds; most effects stay under a second
SOUND_MAX = dict({n: 1.0 for n in SOUND_NAMES}, final=5.0, rivuzi=0.1)


def load(name):
    return Image.open(os.path.join(PICS, name))


def frames(name):
    fw, fh, n, _ = STRIPS[name]
    im = load(name).convert("RGB")
    return [im.crop((i * fw, 0, (i + 1) * fw, fh)) for i in range(n)]


def tile(sheet, code):
    x, y = (code % 23) * 32, (code // 23) * 32
    return sheet.crop((x, y, x + 32, y + 32))


def colours(im):
    return {c for _, c in im.getcolors(1 << 16)}


# ---------------------------------------------------------------- pictures
def test_picture_sizes_and_modes():
    bad = []
    for name, size in SIZES.items():
        im = load(name)
        if im.size != size:
            bad.append("%s is %s, wants %s" % (name, im.size, size))
        if im.mode != "RGB":
            bad.append("%s is mode %s, wants RGB" % (name, im.mode))
    for n in (16, 32, 48, 64, 128, 256):
        im = Image.open(os.path.join(ICONS, "%dx%d" % (n, n), "apps", "quillane.png"))
        if im.size != (n, n) or im.mode != "RGB":
            bad.append("icon %d is %s %s" % (n, im.size, im.mode))
    assert not bad, bad


def test_strips_hold_exactly_their_frames():
    # a frame past the end of a strip (such as a 17th enemy frame) would
    # have to lie outside the picture
    for name, (fw, fh, n, _) in STRIPS.items():
        w, h = load(name).size
        assert w // fw == n and h == fh, (name, w, h)
    assert load("smllogos.png").width == 2 * 144 + 1


def test_sprite_frames_show_something_except_the_empty_one():
    bad = []
    for name, (_, _, _, blank) in STRIPS.items():
        for i, f in enumerate(frames(name)):
            empty = colours(f) == {WHITE}
            if empty != (i in blank):
                bad.append("%s frame %d is %s" % (name, i, "blank" if empty else "not blank"))
    assert not bad, bad


def test_sprite_frames_stand_on_transparent_white():
    bad = []
    for name in STRIPS:
        for i, f in enumerate(frames(name)):
            w, h = f.size
            border = [f.getpixel((x, y)) for x in range(w) for y in (0, h - 1)] + \
                     [f.getpixel((x, y)) for y in range(h) for x in (0, w - 1)]
            if WHITE not in border:
                bad.append("%s frame %d has no transparent white on its border" % (name, i))
    assert not bad, bad
    # the column after the two small marks is unused
    sm = load("smllogos.png").convert("RGB")
    assert {sm.getpixel((288, y)) for y in range(16)} == {WHITE}


def test_header_keeps_digit_areas_clear():
    hd = load("header.png").convert("RGB")
    # where the game writes counters the header stays black
    for x0, y0, x1, y1 in ((114, 0, 177, 15), (114, 19, 177, 34), (274, 0, 297, 15), (274, 19, 297, 34)):
        cs = colours(hd.crop((x0, y0, x1 + 1, y1 + 1)))
        assert cs == {(0, 0, 0)}, ((x0, y0), cs)
    stage = colours(hd.crop((26, 10, 48, 25)))
    assert len(stage) == 1 and stage != {(0, 0, 0)}, stage
    blue = stage.pop()
    assert blue[2] > max(blue[0], blue[1]), blue
    # the stage digits are drawn on the same blue as the header's box
    digits = load("counterl2.png").convert("RGB")
    assert digits.getpixel((0, 0)) == blue


def luminance(c):
    """Relative luminance of an sRGB colour (as for contrast ratios)."""
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2])


def contrast(a, b):
    hi, lo = sorted((luminance(a), luminance(b)), reverse=True)
    return (hi + 0.05) / (lo + 0.05)


# strip, cell width, cell height, background
COUNTERS = [("counter2.png", 8, 16, (0, 0, 0)), ("counterl2.png", 11, 15, None)]


def counter_digits(name, w, h, bg):
    """Each digit of a counter strip as (lit pixels, unlit segment pixels, colours)."""
    strip = load(name).convert("RGB")
    bg = bg or strip.getpixel((0, 0))
    out = []
    for k in range(10):
        lit, unlit, seen = set(), set(), {}
        for x in range(w):
            for y in range(h):
                c = strip.getpixel((k * w + x, y))
                if luminance(c) <= luminance(bg):
                    continue            # the ground, or a shadow
                (lit if contrast(c, bg) >= 3 else unlit).add((x, y))
                seen[(x, y)] = c
        out.append((lit, unlit, seen))
    return bg, out


def test_counter_digits_stand_out_and_unlit_segments_are_faint():
    bad = []
    for name, w, h, bg in COUNTERS:
        bg, digits = counter_digits(name, w, h, bg)
        for k, (lit, unlit, seen) in enumerate(digits):
            lit_c = [contrast(seen[p], bg) for p in lit]
            unlit_c = [contrast(seen[p], bg) for p in unlit]
            if not lit or min(lit_c) < 4.5:
                bad.append("%s %d: lit against ground %.2f (want 4.5 or more)" % (name, k, min(lit_c or [0])))
            if k != 8 and (not unlit or not 1.1 <= min(unlit_c) <= max(unlit_c) <= 1.3):
                bad.append("%s %d: unlit segments at %s (want faint: 1.1 to 1.3)" % (name, k, sorted(set(unlit_c))))
            worst = min((contrast(seen[a], seen[b]) for a in lit for b in unlit), default=99)
            if worst < 3:
                bad.append("%s %d: lit against unlit only %.2f" % (name, k, worst))
    assert not bad, bad


def test_counter_digits_are_one_lcd_and_never_mistaken():
    bad = []
    for name, w, h, bg in COUNTERS:
        _, digits = counter_digits(name, w, h, bg)
        # the LCD look: every digit shows the same cells, lit or faint
        cells = [lit | unlit for lit, unlit, _ in digits]
        if any(c != cells[8] for c in cells):
            bad.append("%s: the digits do not share one set of segments" % name)
        lit = [d[0] for d in digits]
        for a in range(10):
            for b in range(a + 1, 10):
                apart = len(lit[a] ^ lit[b])
                # 1 and 7, 5 and 6 were misread at x1: they differ by whole segments
                need = {(1, 7): 12, (5, 6): 10}.get((a, b), 6)
                if apart < need:
                    bad.append("%s: %d and %d differ in %d pixels (want %d)" % (name, a, b, apart, need))
    assert not bad, bad


def test_no_digit_reads_as_another_with_its_unlit_segments():
    # Each digit as drawn, against every other digit: the segments the other one
    # lights and this one does not are drawn here unlit, and must stay near the
    # ground (a 7 once read as a 9 at x1 through its unlit middle and bottom
    # bars), while the segments this one lights and the other does not stand out.
    bad = []
    for name, w, h, bg in COUNTERS:
        bg, digits = counter_digits(name, w, h, bg)
        for a in range(10):
            lit_a, _, seen_a = digits[a]
            for b in range(10):
                if a == b:
                    continue
                lit_b = digits[b][0]
                ghost = max((contrast(seen_a[p], bg) for p in lit_b - lit_a), default=1.0)
                shown = min((contrast(seen_a[p], bg) for p in lit_a - lit_b), default=99)
                if ghost > 1.3 or shown < 4.5:
                    bad.append("%s: %d drawn shows %d's extra segments at %.2f and its own at %.2f"
                               % (name, a, b, ghost, shown))
    assert not bad, bad


def test_panel_codes_that_share_a_picture():
    sheet = load("y11.png").convert("RGB")
    same = [(13, 64)]
    for a, b in same:
        assert tile(sheet, a).tobytes() == tile(sheet, b).tobytes(), (a, b)
    for c in (11, 12, 34, 35, 57, 58, 70) + tuple(range(80, 88)):
        assert colours(tile(sheet, c)) == {WHITE}, c
    assert colours(tile(sheet, 69)) == {(0, 0, 0)}


def test_shaded_pits_are_the_same_pit_with_a_dark_top():
    sheet = load("y11.png").convert("RGB")
    lum = lambda im: sum(sum(p) for p in im.getdata()) / (im.width * im.height)
    for plain, shaded in ((9, 10), (32, 33), (55, 56)):
        a, b = tile(sheet, plain), tile(sheet, shaded)
        assert a.crop((0, 8, 32, 32)).tobytes() == b.crop((0, 8, 32, 32)).tobytes(), plain
        assert lum(b.crop((0, 0, 32, 4))) < 0.8 * lum(a.crop((0, 0, 32, 4))), plain


def test_arrow_groups_point_up_left_down_right():
    sheet = load("y11.png").convert("RGB")
    groups = [1, 5, 14, 24, 28, 47, 51]
    turns = [None, Image.ROTATE_90, Image.ROTATE_180, Image.ROTATE_270]   # anticlockwise
    bad = []
    for base in groups:
        up = tile(sheet, base)
        # the arrow's own colour fills the middle of its shaft
        fill = up.getpixel((16, 19))

        # the arrow's outline: the darkest colour in the middle of the tile
        ink = min((p for p in up.crop((8, 8, 24, 24)).getdata()), key=sum)

        def mask(t):
            return [p == ink for p in t.getdata()]
        rows = [sum(1 for x in range(32) if up.getpixel((x, y)) == fill) for y in range(32)]
        used = [r for r in rows if r]
        # an arrow pointing up is narrow at the top (its tip), wide at the bottom
        if not used or used[0] >= used[-1]:
            bad.append("panel %d does not point up" % base)
        for k in range(1, 4):
            m = mask(tile(sheet, base + k))
            score = []
            for t in turns:
                ref = mask(up if t is None else up.transpose(t))
                score.append(sum(1 for a, b in zip(m, ref) if a != b))
            if min(range(4), key=lambda i: score[i]) != k or score[k] > 8:
                bad.append("panel %d is not the up arrow turned %d quarter(s) anticlockwise" % (base + k, k))
    assert not bad, bad


def test_symbols_are_the_same_four_everywhere():
    lit = load("qcfg.png").convert("RGB")
    unlit = load("panelshd.png").convert("RGB")
    cell_bg = unlit.getpixel((0, 0))
    # the dividing line of the unlit lamps
    divider = {unlit.getpixel((17, y)) for y in range(35)} | {unlit.getpixel((x, 17)) for x in range(35)}
    assert len(divider) == 1 and cell_bg not in divider
    for i, (ux, uy) in enumerate(((0, 0), (18, 0), (0, 18), (18, 18))):
        a = lit.crop((17 * i, 0, 17 * i + 17, 17))
        b = unlit.crop((ux, uy, ux + 17, uy + 17))
        shape_a = [p != WHITE for p in a.getdata()]
        shape_b = [p != cell_bg for p in b.getdata()]
        assert shape_a == shape_b, "symbol %d differs between lit and unlit" % i
        # unlit lamps are grey, lit ones have colour
        sat = lambda im, bg: max(max(p) - min(p) for p in im.getdata() if p != bg)
        assert sat(b, cell_bg) <= 12 < sat(a, WHITE), i


def test_hand_cursor_points_from_its_hot_spot():
    h = load("hand.png").convert("RGB")
    assert h.getpixel((0, 0)) == WHITE and h.getpixel((31, 31)) == WHITE
    assert h.getpixel((10, 1)) != WHITE and h.getpixel((10, 0)) != WHITE
    # nothing of the hand above or left of the fingertip row
    assert all(h.getpixel((x, 0)) == WHITE for x in range(0, 8))


def test_pictures_match_their_generators():
    """The shipped pictures are what tools/art makes (compared pixel by pixel)."""
    out = tempfile.mkdtemp()
    try:
        icons = os.path.join(out, "icons")
        for args in (["tiles.py", os.path.join(out, "y11.png")], ["sprites.py", out],
                     ["ui.py", out], ["scenes.py", out, icons]):
            subprocess.run([sys.executable, "-B"] + args, cwd=ART, check=True)
        bad = [n for n in SIZES
               if Image.open(os.path.join(out, n)).convert("RGB").tobytes() != load(n).convert("RGB").tobytes()]
        assert not bad, "rebuild with tools/art/make-all: %s" % bad
    finally:
        shutil.rmtree(out)


# ------------------------------------------------------------------ sounds
def read_wav(name):
    with wave.open(os.path.join(SOUNDS, name + ".wav")) as w:
        params = w.getparams()
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return params, data


def loudest_50ms_db(data, rate):
    """RMS of the loudest 50 ms (a sliding window), in dB of full scale."""
    win = max(1, min(len(data), int(rate * 0.05)))
    sums, acc = [0], 0
    for x in data:
        acc += x * x
        sums.append(acc)
    best = max(sums[i] - sums[i - win] for i in range(win, len(sums)))
    return 20 * math.log10(math.sqrt(best / win) / 32768) if best else -math.inf


def test_sounds_are_short_16bit_mono():
    bad = []
    for name in SOUND_NAMES:
        p, _ = read_wav(name)
        if (p.sampwidth, p.nchannels, p.comptype) != (2, 1, "NONE") or p.framerate not in (22050, 44100):
            bad.append("%s: %s" % (name, p))
            continue
        seconds = p.nframes / p.framerate
        if not 0 < seconds < SOUND_MAX[name]:
            bad.append("%s lasts %.3f s" % (name, seconds))
    assert not bad, bad


def test_sounds_at_one_loudness_without_clipping():
    loud, bad = {}, []
    for name in SOUND_NAMES:
        p, data = read_wav(name)
        loud[name] = loudest_50ms_db(data, p.framerate)
        peak = max(abs(min(data)), max(data)) / 32768
        # headroom of 1 dB: no sample at or near full scale
        if peak > 10 ** (-1 / 20):
            bad.append("%s peaks at %.1f dBFS" % (name, 20 * math.log10(peak)))
        # heard at all: a cue whose loudest 50 ms are below -20 dBFS is lost under the others
        if loud[name] < -20:
            bad.append("%s: loudest 50 ms at %.1f dBFS" % (name, loud[name]))
    quietest, loudest = min(loud, key=loud.get), max(loud, key=loud.get)
    # every cue's loudest 50 ms within 6 dB of every other's
    if loud[loudest] - loud[quietest] > 6:
        bad.append("%s at %.1f dBFS against %s at %.1f" % (loudest, loud[loudest], quietest, loud[quietest]))
    assert not bad, bad


def test_loudness_measure_tells_cues_apart():
    # The measure itself: a full-scale square wave is at 0 dBFS, one at half
    # amplitude 6 dB lower, and a single click among silence far below both.
    rate = 22050
    square = array.array("h", [32767 if (i // 25) % 2 else -32767 for i in range(rate // 2)])
    half = array.array("h", [x // 2 for x in square])
    click = array.array("h", [0] * (rate // 2))
    click[100] = 32767
    assert abs(loudest_50ms_db(square, rate)) < 0.01
    assert abs(loudest_50ms_db(half, rate) + 6.02) < 0.05
    assert loudest_50ms_db(click, rate) < -30


def test_sounds_differ_from_each_other():
    seen = {}
    for name in SOUND_NAMES:
        _, data = read_wav(name)
        key = data.tobytes()
        assert key not in seen, (name, seen.get(key))
        seen[key] = name


if __name__ == "__main__":
    tests = [(k, v) for k, v in sorted(globals().items()) if k.startswith("test_") and callable(v)]
    failed = 0
    for name, fn in tests:
        try:
            fn()
            print("ok    ", name)
        except Exception as e:   # report every failure, not only the first
            failed += 1
            print("FAIL  ", name, "-", e)
    print("%d passed, %d failed" % (len(tests) - failed, failed))
    sys.exit(1 if failed else 0)
