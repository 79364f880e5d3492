"""Signs, status header, counters and symbol lamps.

logosf.png    five 200 x 24 signs: READY, GO!!, PAUSE, CLEAR!, TIMEUP
logosf1.png   GAMEOVER, 300 x 24
smllogos.png  DEMONSTRATION and REPLAY, 144 x 16 each (+ one unused column)
header.png    the status header, 320 x 35, on black
counter2.png  green LCD digits 0-9, 8 x 16
counterl2.png white digits 0-9 and '-' on blue, 11 x 15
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
LCD_ON = (70, 255, 110)
LCD_HI = (190, 255, 200)
LCD_OFF = (0, 34, 10)

SEGMENTS = {
    "a": [(2, 1), (3, 1), (4, 1), (5, 1), (3, 2), (4, 2)],
    "b": [(6, 2), (6, 3), (6, 4), (6, 5), (6, 6), (5, 3), (5, 4), (5, 5)],
    "c": [(6, 9), (6, 10), (6, 11), (6, 12), (6, 13), (5, 10), (5, 11), (5, 12)],
    "d": [(2, 14), (3, 14), (4, 14), (5, 14), (3, 13), (4, 13)],
    "e": [(1, 9), (1, 10), (1, 11), (1, 12), (1, 13), (2, 10), (2, 11), (2, 12)],
    "f": [(1, 2), (1, 3), (1, 4), (1, 5), (1, 6), (2, 3), (2, 4), (2, 5)],
    "g": [(2, 7), (3, 7), (4, 7), (5, 7), (3, 8), (4, 8), (2, 8), (5, 8)],
}
DIGIT_SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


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


STAGE_BLUE = (40, 84, 210)
STAGE_BLUE_D = (20, 44, 140)


def tall_digit(ch):
    """A bold 7 x 9 digit stretched to 13 rows (rows 1, 2, 6, 7 doubled)."""
    rows = fonts.BOLD.glyph(ch)
    out = []
    for i, r in enumerate(rows):
        out.append(r)
        if i in (1, 2, 6, 7):
            out.append(r)
    return out


def counterl2():
    img = Image.new("RGB", (121, 15), STAGE_BLUE)
    for n, ch in enumerate("0123456789-"):
        x0 = 11 * n
        if ch == "-":
            rows = ["......"] * 6 + ["######"] * 2 + ["......"] * 5
        else:
            rows = tall_digit(ch)
        gw = len(rows[0])
        ox = x0 + (11 - gw) // 2
        for y, r in enumerate(rows):
            for x, v in enumerate(r):
                if v == "#":
                    if x + 1 < gw and r[x + 1] != "#" or x + 1 == gw:
                        img.putpixel((ox + x + 1, 1 + y + 1), STAGE_BLUE_D)
        for y, r in enumerate(rows):
            for x, v in enumerate(r):
                if v == "#":
                    img.putpixel((ox + x, 1 + y), WHITE)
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
