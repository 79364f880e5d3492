"""Signs, status header, counters and symbol lamps.

logosf.png    five 200 x 24 signs: READY, GO!!, PAUSE, CLEAR!, TIMEUP
logosf1.png   GAMEOVER, 300 x 24
smllogos.png  DEMONSTRATION and REPLAY, 144 x 16 each (+ one unused column)
header.png    the status header, 320 x 35, on black
counter2.png  green seven-segment LCD digits 0-9, 8 x 16
counterl2.png white seven-segment digits 0-9 and '-' on blue, 11 x 15
panelshd.png  the four symbols unlit, 2 x 2 in 35 x 35
qcfg.png      the four symbols lit, 17 x 17 each
"""
from PIL import Image, ImageDraw

import fonts
import pix
import symbols
from pix import INK, WHITE, NEAR_WHITE, BLACK

SIGNS = [
    ("READY", (255, 248, 130), (255, 150, 30)),
    ("GO!!", (190, 255, 150), (40, 190, 70)),
    ("PAUSE", (180, 240, 255), (50, 130, 240)),
    ("CLEAR!", (255, 214, 240), (240, 80, 170)),
    ("TIMEUP", (255, 220, 150), (236, 70, 40)),
]
GAMEOVER = ("GAMEOVER", (255, 190, 190), (170, 40, 110))


def sign(text, top, bottom, w, h, scale=2):
    lay = pix.fancy_text(text, fonts.BOLD, scale, top=top, bottom=bottom, outline=INK,
                         shadow=(20, 16, 36), highlight=pix.mix(top, WHITE, 0.6))
    frame = pix.layer(w, h)
    frame.alpha_composite(lay, ((w - lay.width) // 2, (h - lay.height) // 2))
    return frame


def logosf():
    out = pix.layer(1000, 24)
    for i, (t, a, b) in enumerate(SIGNS):
        out.alpha_composite(sign(t, a, b, 200, 24), (200 * i, 0))
    return pix.flatten(out)


def logosf1():
    t, a, b = GAMEOVER
    return pix.flatten(sign(t, a, b, 300, 24))


def smllogos():
    out = pix.layer(289, 16)
    for i, (t, a, b) in enumerate((("DEMONSTRATION", (255, 250, 170), (255, 170, 40)),
                                   ("REPLAY", (190, 240, 255), (60, 150, 240)))):
        out.alpha_composite(sign(t, a, b, 144, 16, scale=1), (144 * i, 0))
    return pix.flatten(out)


# ------------------------------------------------------------ counters
# Both counter strips are seven-segment LCD digits with segments two pixels
# thick: read right at x1,
# a 7 has a full top bar that a 1 lacks, and the unlit segments show faintly,
# so faintly that at x1 a 7 with its unlit middle and bottom bars never reads as a 9.
LCD_ON = (80, 255, 120)
LCD_HI = (200, 255, 210)
LCD_OFF = (8, 30, 14)

STAGE_BLUE = (40, 84, 210)
STAGE_BLUE_D = (20, 44, 140)
STAGE_OFF = (54, 100, 222)

# a 7 carries the upper left upright too, so that it is never taken for a 1
DIGIT_SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abcf", "abcdefg", "abcdfg"]


def segments(x0, x1, top, bottom, thick_v, thick_h=2):
    """Pixels of the seven segments of a digit spanning columns x0..x1 and
    rows top..bottom: horizontals thick_h rows high (a at the top, g in the
    middle, d at the bottom), uprights thick_v columns wide, each with its
    outer corners cut so that neighbouring segments stay apart."""
    mid = (top + bottom + 1) // 2 - thick_h // 2      # first row of g
    g_last = mid + thick_h - 1
    inner = range(x0 + thick_v, x1 - thick_v + 1)     # columns between the uprights
    seg = {k: [] for k in "abcdefg"}
    for i in range(thick_h):
        span = range(x0 + 1, x1) if i == 0 else inner
        seg["a"] += [(x, top + i) for x in span]
        seg["d"] += [(x, bottom - i) for x in span]
        seg["g"] += [(x, mid + i) for x in inner]
    for i in range(thick_v):
        upper = range(top + 1, mid + 1) if i == 0 else range(top + thick_h, mid)
        lower = range(g_last, bottom) if i == 0 else range(g_last + 1, bottom - thick_h + 1)
        seg["f"] += [(x0 + i, y) for y in upper]
        seg["b"] += [(x1 - i, y) for y in upper]
        seg["e"] += [(x0 + i, y) for y in lower]
        seg["c"] += [(x1 - i, y) for y in lower]
    return seg


# counter2: 7 x 14 digits in 8 x 16 cells; column 7 and rows 0 and 15 stay dark
SEGMENTS = segments(0, 6, 1, 14, 2)


def counter2():
    img = Image.new("RGB", (80, 16), BLACK)
    for n, segs in enumerate(DIGIT_SEGMENTS):
        for s, pts in SEGMENTS.items():
            col = LCD_ON if s in segs else LCD_OFF
            for x, y in pts:
                img.putpixel((8 * n + x, y), col)
        # a glint on the lit horizontal segments
        for s in "ag":
            if s in segs:
                x, y = SEGMENTS[s][1]
                img.putpixel((8 * n + x, y), LCD_HI)
    return img


# counterl2: 9 x 14 digits in 11 x 15 cells, white on the header's blue with a
# dark drop shadow; the last glyph is the dash, the middle bar alone
STAGE_SEGMENTS = segments(1, 9, 0, 13, 2)


def counterl2():
    img = Image.new("RGB", (121, 15), STAGE_BLUE)
    for n, segs in enumerate(DIGIT_SEGMENTS + ["g"]):
        x0 = 11 * n
        lit = [p for s in segs for p in STAGE_SEGMENTS[s]]
        for x, y in lit:
            if x + 1 < 11:
                img.putpixel((x0 + x + 1, y + 1), STAGE_BLUE_D)
        for s, pts in STAGE_SEGMENTS.items():
            if s not in segs:
                for x, y in pts:
                    img.putpixel((x0 + x, y), STAGE_OFF)
        for x, y in lit:
            img.putpixel((x0 + x, y), WHITE)
    return img


# ------------------------------------------------------------- symbols
def qcfg():
    out = pix.layer(68, 17)
    for i, nm in enumerate(symbols.NAMES):
        out.alpha_composite(symbols.symbol(nm, 15), (17 * i + 1, 1))
    return pix.flatten(out)


CELL = (46, 50, 66)
DIVIDER = (104, 110, 132)


def unlit(lay):
    """Grey, dim copy of a symbol layer."""
    out = lay.copy()
    px = out.load()
    for y in range(out.height):
        for x in range(out.width):
            r, g, b, a = px[x, y]
            if a:
                lum = (r * 30 + g * 59 + b * 11) // 100
                v = 64 + lum * 70 // 255
                px[x, y] = (v, v, v + 8, 255)
    return out


def panelshd():
    img = Image.new("RGBA", (35, 35), DIVIDER + (255,))
    d = ImageDraw.Draw(img)
    for i, nm in enumerate(symbols.NAMES):
        x, y = (i % 2) * 18, (i // 2) * 18
        d.rectangle([x, y, x + 16, y + 16], fill=CELL)
        img.alpha_composite(unlit(symbols.symbol(nm, 15)), (x + 1, y + 1))
    return img.convert("RGB")


# -------------------------------------------------------------- header
TINY = {  # 3 x 5 capitals for the little STAGE label
    "S": ["###", "#..", "###", "..#", "###"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "G": ["###", "#..", "#.#", "#.#", "###"],
    "E": ["###", "#..", "##.", "#..", "###"],
}


def tiny_text(img, text, x, y, colour):
    for ch in text:
        for yy, r in enumerate(TINY[ch]):
            for xx, v in enumerate(r):
                if v == "#":
                    img.putpixel((x + xx, y + yy), colour)
        x += 4


def header():
    img = Image.new("RGB", (320, 35), BLACK)
    d = ImageDraw.Draw(img)
    # stage box
    d.rectangle([22, 6, 51, 28], fill=STAGE_BLUE_D)
    d.rectangle([23, 7, 50, 27], fill=STAGE_BLUE)
    d.line([(23, 7), (50, 7)], fill=(120, 160, 255))
    d.line([(23, 7), (23, 27)], fill=(120, 160, 255))
    d.rectangle([26, 10, 47, 24], fill=STAGE_BLUE)
    tiny_text(img, "STAGE", 27, 0, (150, 180, 255))
    # labels
    yellow = (255, 220, 80)
    cyan = (120, 220, 255)
    w = fonts.SMALL.width("HIGHSCORE")
    pix.draw_text(img, "HIGHSCORE", 110 - w, 4, yellow)
    w = fonts.SMALL.width("SCORE")
    pix.draw_text(img, "SCORE", 110 - w, 23, cyan)
    w = fonts.SMALL.width("TIME")
    pix.draw_text(img, "TIME", 270 - w, 23, cyan)
    # little heart for lives
    heart = [".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."]
    for y, r in enumerate(heart):
        for x, v in enumerate(r):
            if v == "#":
                img.putpixel((262 + x, 5 + y), (240, 60, 80))
    img.putpixel((263, 6), (255, 170, 180))
    # 2 x 2 frame of boxes under the symbol lamps
    frame = (90, 96, 120)
    d.rectangle([207, 0, 243, 34], outline=frame)
    d.rectangle([208, 0, 242, 34], fill=CELL)
    d.line([(225, 0), (225, 34)], fill=DIVIDER)
    d.line([(208, 17), (242, 17)], fill=DIVIDER)
    # thin rules under the digit rows
    for x0, x1 in ((114, 177), (274, 297)):
        for x in range(x0, x1 + 1, 2):
            img.putpixel((x, 17), (30, 60, 40))
    return img


if __name__ == "__main__":
    import sys
    out = sys.argv[1]
    pix.save(logosf(), out + "/logosf.png")
    pix.save(logosf1(), out + "/logosf1.png")
    pix.save(smllogos(), out + "/smllogos.png")
    pix.save(counter2(), out + "/counter2.png")
    pix.save(counterl2(), out + "/counterl2.png")
    pix.save(qcfg(), out + "/qcfg.png")
    pix.save(panelshd(), out + "/panelshd.png")
    pix.save(header(), out + "/header.png")
