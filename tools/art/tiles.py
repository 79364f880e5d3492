"""The panel sheet y11.png: 23 x 4 tiles of 32 x 32.

Panel code c sits at column c % 23, row c // 23.  Arrow groups are ordered
up, left, down, right.  Colour groups differ by pattern as well as colour:
  cyan arrows   plain glassy ground
  grey arrows   dotted ground and corner bolts (fixed)
  red arrows    a ring of arrows running anticlockwise behind the arrow
  green arrows  a ring of arrows running clockwise behind the arrow
  framed        a heavy grey frame around a small arrow
"""
import math
from PIL import Image, ImageDraw

import fonts
import pix
import symbols
from pix import INK, WHITE, CYAN, GREY, RED, GREEN, BLUE, YELLOW, PANEL

T = 32
COLS, ROWS = 23, 4

UP, LEFT, DOWN, RIGHT = range(4)


# ------------------------------------------------------------- grounds
def bevel(img, g, width=2):
    d = ImageDraw.Draw(img)
    light, base, dark = g["light"], g["base"], g["dark"]
    mid_l = pix.mix(light, base, 0.5)
    mid_d = pix.mix(base, dark, 0.5)
    n = img.width - 1
    # inner ring first, outer ring over it
    if width >= 2:
        d.line([(1, 1), (n - 1, 1)], fill=mid_l)
        d.line([(1, 1), (1, n - 1)], fill=mid_l)
        d.line([(2, n - 1), (n - 1, n - 1)], fill=mid_d)
        d.line([(n - 1, 2), (n - 1, n - 1)], fill=mid_d)
    d.line([(0, 0), (n, 0)], fill=light)
    d.line([(0, 0), (0, n)], fill=light)
    d.line([(1, n), (n, n)], fill=dark)
    d.line([(n, 1), (n, n)], fill=dark)
    return img


def panel(g):
    img = Image.new("RGBA", (T, T), g["base"] + (255,))
    return bevel(img, g)


def white_panel():
    return panel(PANEL)


def plain_white():
    return Image.new("RGBA", (T, T), WHITE + (255,))


def glass(g):
    img = panel(g)
    d = ImageDraw.Draw(img)
    shine = pix.mix(g["light"], WHITE, 0.5)
    # two diagonal streaks of reflected light
    for k, w in ((9, 3), (17, 1)):
        for i in range(w):
            d.line([(3, k + i), (k + i, 3)], fill=shine)
    d.line([(16, 28), (28, 16)], fill=g["light"])
    d.point([(5, 5), (6, 5), (5, 6)], fill=WHITE)
    return img


def dotted(g):
    img = panel(g)
    d = ImageDraw.Draw(img)
    dot = pix.mix(g["base"], g["dark"], 0.55)
    for y in range(4, 29, 4):
        for x in range(4 + (y // 4 % 2) * 2, 29, 4):
            d.point((x, y), fill=dot)
    for x, y in ((4, 4), (27, 4), (4, 27), (27, 27)):
        d.rectangle([x - 1, y - 1, x, y], fill=g["dark"])
        d.point((x - 1, y - 1), fill=g["light"])
        d.point((x, y), fill=g["ink"])
    return img


def ring(img, col, clockwise, r=12.5, width=2, head=5, c=15.5):
    """Two curved arrows chasing each other around the tile (clockwise or
    anticlockwise); their heads sit in the top-left and bottom-right
    corners and point the way the panel turns."""
    n = img.width
    gap_head, gap_tail = 24, 6
    if clockwise:
        spans = [(225 + gap_tail, 405 - gap_head), (45 + gap_tail, 225 - gap_head)]
    else:
        spans = [(225 + gap_head, 405 - gap_tail), (45 + gap_head, 225 - gap_tail)]

    def draw(d, k):
        box = [(c - r + 0.5) * k, (c - r + 0.5) * k, (c + r + 0.5) * k, (c + r + 0.5) * k]
        for a0, a1 in spans:
            d.arc(box, a0, a1, fill=255, width=int(width * k))
    m = pix.ss_mask(n, n, draw)
    px = m.load()
    rr = r - width / 2 + 0.5
    for ang in (225, 45):
        a = math.radians(ang)
        p = (c + 0.5 + rr * math.cos(a), c + 0.5 + rr * math.sin(a))
        # direction of travel at this corner
        sgn = 1 if clockwise else -1
        tx, ty = -math.sin(a) * sgn, math.cos(a) * sgn
        tipx = int(round(p[0] + tx * head * 0.45 - 0.5))
        tipy = int(round(p[1] + ty * head * 0.45 - 0.5))
        sx = -1 if tx > 0 else 1   # legs run back against the travel
        sy = -1 if ty > 0 else 1
        for i in range(head):
            for j in range(head - i):
                x, y = tipx + sx * i, tipy + sy * j
                if 0 <= x < n and 0 <= y < n:
                    px[x, y] = 255
    pix.paint(img, m, col)
    return img


def pit(colour, shaded):
    base = colour
    img = Image.new("RGBA", (T, T), base + (255,))
    d = ImageDraw.Draw(img)
    deep = pix.shade(base, 0.82)
    lite = pix.shade(base, 1.25)
    # soft ripples on the surface
    for (x, y, w) in ((5, 9, 6), (19, 7, 7), (11, 19, 8), (22, 24, 5), (4, 26, 4)):
        d.line([(x, y), (x + w - 1, y)], fill=lite)
        d.line([(x + 1, y + 1), (x + w - 2, y + 1)], fill=deep)
    if shaded:
        # shadow thrown by the panel above
        for i, f in enumerate((0.45, 0.55, 0.65, 0.75, 0.87)):
            d.line([(0, i), (T - 1, i)], fill=pix.shade(base, f))
    return img


# -------------------------------------------------------------- arrows
def arrow_mask(big=True):
    """Inside of an arrow pointing up, as a 32 x 32 mask."""
    m = pix.new_mask(T, T)
    px = m.load()
    if big:
        top, head_rows, shaft_top, shaft_bot, half = 6, 9, 15, 24, 4
    else:
        top, head_rows, shaft_top, shaft_bot, half = 9, 6, 15, 22, 3
    for i in range(head_rows):
        for x in range(15 - i, 17 + i):
            px[x, top + i] = 255
    for y in range(shaft_top, shaft_bot + 1):
        for x in range(16 - half, 16 + half):
            px[x, y] = 255
    return m


ROT = {UP: None, LEFT: Image.ROTATE_90, DOWN: Image.ROTATE_180, RIGHT: Image.ROTATE_270}


def rotated(m, direction):
    t = ROT[direction]
    return m if t is None else m.transpose(t)


def draw_arrow(img, direction, fill, outline=INK, shade=None, big=True, light=None):
    m = rotated(arrow_mask(big), direction)
    ring_ = pix.outer_line(m, eight=True)
    pix.paint(img, ring_, outline)
    pix.paint(img, m, fill)
    if shade is not None:
        # lower-right inside edge in shade, upper-left in light
        lower = pix.minus(m, pix.inter(pix.shift(m, -1, 0), pix.shift(m, 0, -1)))
        pix.paint(img, lower, shade)
    if light is not None:
        upper = pix.minus(m, pix.inter(pix.shift(m, 1, 0), pix.shift(m, 0, 1)))
        pix.paint(img, upper, light)
    return img


def cyan_arrow(d):
    img = panel(CYAN)
    return draw_arrow(img, d, WHITE, CYAN["ink"], shade=(196, 232, 246))


def grey_arrow(d):
    img = dotted(GREY)
    return draw_arrow(img, d, (70, 72, 88), (36, 36, 48), light=(120, 124, 140))


def turning_arrow(g, d, clockwise):
    img = panel(g)
    ring(img, pix.mix(g["base"], g["light"], 0.75), clockwise)
    return draw_arrow(img, d, WHITE, g["ink"], shade=pix.mix(g["light"], WHITE, 0.4))


def framed(g, d, clockwise):
    img = Image.new("RGBA", (T, T), (246, 246, 250, 255))
    fr = dict(base=(132, 136, 150), light=(206, 208, 218), dark=(70, 72, 86), ink=(40, 40, 52))
    dr = ImageDraw.Draw(img)
    # heavy frame: 5 px of bevelled grey
    dr.rectangle([0, 0, T - 1, T - 1], fill=fr["base"])
    dr.rectangle([5, 5, T - 6, T - 6], fill=(246, 246, 250))
    bevel(img, fr)
    dr.line([(4, 4), (T - 5, 4)], fill=fr["dark"])
    dr.line([(4, 4), (4, T - 5)], fill=fr["dark"])
    dr.line([(5, T - 5), (T - 5, T - 5)], fill=fr["light"])
    dr.line([(T - 5, 5), (T - 5, T - 5)], fill=fr["light"])
    for x, y in ((2, 2), (T - 3, 2), (2, T - 3), (T - 3, T - 3)):
        dr.point((x, y), fill=fr["ink"])
    ring(img, pix.mix(g["base"], (246, 246, 250), 0.35), clockwise, r=9.5, width=1, head=4)
    return draw_arrow(img, d, g["base"], g["ink"], big=False, light=g["light"])


def start_arrow(d):
    img = white_panel()
    return draw_arrow(img, d, BLUE["base"], BLUE["ink"], light=BLUE["light"])


# ------------------------------------------------------------ pictures
def centred(img, sprite, dx=0, dy=0):
    x = (img.width - sprite.width) // 2 + dx
    y = (img.height - sprite.height) // 2 + dy
    img.alpha_composite(sprite, (x, y))
    return img


def big_letter(ch, top, bottom, outline=INK, scale=2):
    return pix.fancy_text(ch, fonts.BOLD, scale, top=top, bottom=bottom, outline=outline,
                          shadow=None, highlight=None)


def goal():
    img = white_panel()
    g = big_letter("G", (255, 110, 110), (200, 20, 40))
    return centred(img, g, 0, 0)


def symbol_tile(name):
    img = panel(YELLOW)
    return centred(img, symbols.symbol(name, 26))


def bang_layer(count, g):
    """`count` exclamation marks side by side, outlined, with air between."""
    w1 = 5
    gap = 3
    width = count * w1 + (count - 1) * gap + 2
    lay = pix.layer(width, 22)
    for i in range(count):
        x = 1 + i * (w1 + gap)
        stem = pix.polygon_mask(width, 22, [(x, 1), (x + w1, 1), (x + w1 - 1, 14), (x + 1, 14)])
        dot = pix.polygon_mask(width, 22, [(x + 1, 16), (x + w1 - 1, 16), (x + w1 - 1, 20), (x + 1, 20)])
        m = pix.union(stem, dot)
        pix.paint(lay, m, g["base"])
        pix.paint(lay, pix.minus(m, pix.shift(m, 0, 2)), g["light"])
    return pix.outlined(lay, g["ink"], eight=True)


def marks(count, g, fast):
    img = white_panel()
    s = bang_layer(count, g)
    d = ImageDraw.Draw(img)
    if fast:
        # speed streaks trailing behind the marks
        streak = pix.mix(g["light"], WHITE, 0.2)
        for y, x0, ln in ((10, 2, 5), (16, 3, 4), (22, 2, 5)):
            d.line([(x0, y), (x0 + ln - 1, y)], fill=streak)
        return centred(img, s, 3 if count < 3 else 4)
    # slow panels: a row of little footprints along the bottom
    for x in (6, 12, 18, 24):
        d.point([(x, 27), (x + 1, 27), (x, 28), (x + 1, 28)], fill=pix.mix(g["light"], WHITE, 0.2))
    return centred(img, s, 0, -2)


def jar(g):
    img = white_panel()
    body = pix.ellipse_mask(T, T, (7, 10, 25, 28))
    neck = pix.polygon_mask(T, T, [(11, 7), (21, 7), (20, 12), (12, 12)])
    lip = pix.polygon_mask(T, T, [(9.5, 5), (22.5, 5), (22.5, 8), (9.5, 8)])
    cork = pix.polygon_mask(T, T, [(12, 2), (20, 2), (20, 5), (12, 5)])
    j = pix.layer(T, T)
    pix.paint(j, pix.union(body, neck), g["base"])
    pix.paint(j, pix.minus(body, pix.shift(body, -2, -2)), g["dark"])
    pix.paint(j, lip, g["light"])
    pix.paint(j, cork, (190, 130, 70))
    pix.paint(j, pix.minus(cork, pix.shift(cork, 0, -1)), (140, 90, 44))
    shine = pix.ellipse_mask(T, T, (10, 14, 14, 20))
    pix.paint(j, shine, pix.mix(g["light"], WHITE, 0.5))
    # a label band on the pot
    band = pix.inter(body, pix.polygon_mask(T, T, [(0, 19), (32, 19), (32, 22), (0, 22)]))
    pix.paint(j, band, pix.mix(g["light"], WHITE, 0.7))
    img.alpha_composite(pix.outlined(j))
    return img


def leaf():
    img = white_panel()
    g = GREEN
    m = pix.ss_mask(T, T, lambda d, k: d.polygon(
        [(x * k, y * k) for x, y in
         [(6 + 20 * t + 3 * math.sin(t * math.pi) * -1 - 7 * math.sin(t * math.pi) * 0.7,
           26 - 20 * t - 7 * math.sin(t * math.pi)) for t in [i / 20 for i in range(21)]] +
         [(6 + 20 * t + 7 * math.sin(t * math.pi), 26 - 20 * t + 3 * math.sin(t * math.pi) * 0.9)
          for t in [i / 20 for i in range(20, -1, -1)]]], fill=255))
    lf = pix.layer(T, T)
    pix.paint(lf, m, g["base"])
    pix.paint(lf, pix.minus(m, pix.shift(m, -1, -1)), g["dark"])
    vein = pix.new_mask(T, T)
    dv = ImageDraw.Draw(vein)
    dv.line([(7, 25), (24, 8)], fill=255)
    for i in range(3):
        x, y = 11 + 4 * i, 21 - 4 * i
        dv.line([(x, y), (x - 3, y - 3)], fill=255)
        dv.line([(x, y), (x + 3, y + 3)], fill=255)
    pix.paint(lf, pix.inter(vein, m), g["light"])
    stem = pix.new_mask(T, T)
    ImageDraw.Draw(stem).line([(3, 29), (7, 25)], fill=255, width=2)
    pix.paint(lf, stem, g["dark"])
    img.alpha_composite(pix.outlined(lf))
    return img


def reverse(g, pattern):
    if pattern == "dots":
        img = dotted(g)
    else:
        img = panel(g)
    if pattern in ("cw", "ccw"):
        ring(img, pix.mix(g["base"], g["light"], 0.75), pattern == "cw")
    if pattern == "all":
        d = ImageDraw.Draw(img)
        for (x, y), c in zip(((3, 3), (24, 3), (3, 24), (24, 24)),
                              (CYAN["base"], RED["base"], GREEN["base"], GREY["base"])):
            d.rectangle([x, y, x + 4, y + 4], fill=INK)
            d.rectangle([x + 1, y + 1, x + 3, y + 3], fill=c)
    r = pix.fancy_text("R", fonts.BOLD, 2, top=WHITE, bottom=pix.mix(g["light"], WHITE, 0.3),
                       outline=g["ink"], shadow=None)
    return centred(img, r)


def heart():
    img = white_panel()
    m = pix.ss_mask(T, T, lambda d, k: (
        d.ellipse([6 * k, 7 * k, 17 * k, 18 * k], fill=255),
        d.ellipse([15 * k, 7 * k, 26 * k, 18 * k], fill=255),
        d.polygon([(6.6 * k, 14.5 * k), (25.4 * k, 14.5 * k), (16 * k, 26 * k)], fill=255)))
    h = pix.layer(T, T)
    pix.paint(h, m, RED["base"])
    pix.paint(h, pix.minus(m, pix.shift(m, -2, -2)), RED["dark"])
    pix.paint(h, pix.ellipse_mask(T, T, (9, 10, 13, 14)), (255, 200, 200))
    img.alpha_composite(pix.outlined(h))
    return img


def note():
    img = white_panel()
    m = pix.ss_mask(T, T, lambda d, k: (
        d.ellipse([6 * k, 19 * k, 15 * k, 26 * k], fill=255),
        d.ellipse([17 * k, 16 * k, 26 * k, 23 * k], fill=255),
        d.rectangle([12.5 * k, 6 * k, 15 * k, 23 * k], fill=255),
        d.rectangle([23.5 * k, 4 * k, 26 * k, 20 * k], fill=255),
        d.polygon([(12.5 * k, 6 * k), (26 * k, 3 * k), (26 * k, 8 * k), (12.5 * k, 11 * k)], fill=255)))
    n = pix.layer(T, T)
    pix.paint(n, m, BLUE["base"])
    pix.paint(n, pix.minus(m, pix.shift(m, 1, 1)), BLUE["light"])
    img.alpha_composite(pix.outlined(n))
    return img


FACE = (255, 208, 60)
FACE_D = (226, 150, 30)


def face(kind):
    img = white_panel()
    f = pix.layer(T, T)
    m = pix.ellipse_mask(T, T, (4, 4, 28, 28))
    pix.paint(f, m, FACE)
    pix.paint(f, pix.minus(m, pix.shift(m, -2, -2)), FACE_D)
    pix.paint(f, pix.ellipse_mask(T, T, (8, 7, 13, 11)), (255, 240, 170))
    d = ImageDraw.Draw(f)
    ink = INK + (255,)
    cheek = (255, 140, 120, 255)

    def eyes(style="dot"):
        for x in (11, 19):
            if style == "dot":
                d.rectangle([x, 11, x + 1, 14], fill=ink)
            elif style == "shut":
                d.line([(x - 1, 13), (x + 2, 13)], fill=ink)
            elif style == "happy":
                d.line([(x - 1, 14), (x, 12), (x + 1, 12), (x + 2, 14)], fill=ink)
            elif style == "wide":
                d.rectangle([x - 1, 10, x + 2, 14], fill=ink)
                d.point((x, 11), fill=(250, 250, 250, 255))
            elif style == "x":
                d.line([(x - 1, 11), (x + 2, 14)], fill=ink)
                d.line([(x - 1, 14), (x + 2, 11)], fill=ink)

    if kind == "smile":
        eyes()
        d.arc([10, 13, 21, 22], 20, 160, fill=ink, width=2)
        d.point([(8, 17), (23, 17)], fill=cheek)
    elif kind == "frown":
        eyes()
        d.arc([10, 19, 21, 27], 200, 340, fill=ink, width=2)
        d.line([(9, 9), (12, 10)], fill=ink)
        d.line([(19, 10), (22, 9)], fill=ink)
    elif kind == "surprised":
        eyes("wide")
        d.ellipse([13, 18, 18, 24], fill=ink)
        d.ellipse([14, 19, 17, 23], fill=(200, 60, 70, 255))
    elif kind == "wink":
        d.rectangle([11, 11, 12, 14], fill=ink)
        d.line([(18, 13), (19, 12), (21, 12), (22, 13)], fill=ink)
        d.arc([10, 13, 21, 22], 20, 160, fill=ink, width=2)
        d.point([(8, 17), (23, 17)], fill=cheek)
    elif kind == "sleepy":
        eyes("shut")
        d.ellipse([14, 19, 17, 22], fill=ink)
        d.text  # noqa: B018  (no system fonts: the z is drawn by hand)
        for (x, y) in ((23, 4),):
            d.line([(x, y), (x + 3, y), (x, y + 3), (x + 3, y + 3)], fill=BLUE["base"] + (255,))
    elif kind == "laugh":
        eyes("happy")
        d.chord([9, 14, 22, 25], 0, 180, fill=ink)
        d.chord([12, 19, 19, 25], 20, 160, fill=(232, 90, 110, 255))
        d.point([(7, 16), (24, 16)], fill=cheek)
    img.alpha_composite(pix.outlined(f))
    return img


def banner(draw_fn):
    """A three-tile picture (96 x 32) split over three panel codes."""
    img = Image.new("RGBA", (3 * T, T), (255, 255, 255, 255))
    draw_fn(img)
    return [img.crop((i * T, 0, (i + 1) * T, T)) for i in range(3)]


def wexley(img):
    d = ImageDraw.Draw(img)
    w, h = img.size
    # a rounded badge with the maker's name
    d.rounded_rectangle([1, 2, w - 2, h - 3], radius=8, fill=(40, 60, 140), outline=INK)
    d.rounded_rectangle([3, 4, w - 4, h - 5], radius=6, outline=(120, 160, 255))
    t = pix.fancy_text("WEXLEY", fonts.BOLD, 1, top=(255, 250, 190), bottom=(255, 190, 60),
                       outline=INK, shadow=None)
    t2 = pix.scale_nn(t, 1)
    x = (w - t2.width) // 2 + 9
    img.alpha_composite(t2, (x, (h - t2.height) // 2))
    # a little star mark in front of the name
    cx, cy = 14, h // 2 - 1
    star = pix.ss_mask(w, h, lambda dd, k: dd.polygon(
        [((cx + (6 if i % 2 == 0 else 2.6) * math.cos(-math.pi / 2 + i * math.pi / 5)) * k,
          (cy + (6 if i % 2 == 0 else 2.6) * math.sin(-math.pi / 2 + i * math.pi / 5)) * k)
         for i in range(10)], fill=255))
    pix.paint(img, pix.outer_line(star), INK)
    pix.paint(img, star, (255, 214, 64))


def notice(text_lines, ground, edge, ink):
    def fn(img):
        d = ImageDraw.Draw(img)
        w, h = img.size
        d.rectangle([0, 0, w - 1, h - 1], fill=edge)
        d.rectangle([2, 2, w - 3, h - 3], fill=ground)
        for x in range(4, w - 4, 4):
            d.point((x, 3), fill=edge)
            d.point((x, h - 4), fill=edge)
        gap = 2
        heights = [font.baseline for _, font in text_lines]
        total = sum(heights) + gap * (len(text_lines) - 1)
        y = (h - total) // 2
        for (line, font), lh in zip(text_lines, heights):
            tw = font.width(line)
            pix.draw_text(img, line, (w - tw) // 2, y, ink, font)
            y += lh + gap
    return fn


# ---------------------------------------------------------------- sheet
def build():
    tiles = {}
    for d in range(4):
        tiles[1 + d] = cyan_arrow(d)
        tiles[5 + d] = grey_arrow(d)
        tiles[14 + d] = start_arrow(d)
        tiles[24 + d] = turning_arrow(RED, d, clockwise=False)
        tiles[28 + d] = framed(RED, d, clockwise=False)
        tiles[47 + d] = turning_arrow(GREEN, d, clockwise=True)
        tiles[51 + d] = framed(GREEN, d, clockwise=True)
    tiles[0] = glass(CYAN)
    tiles[46] = glass(GREY)
    tiles[9] = pit((52, 92, 210), False)
    tiles[10] = pit((52, 92, 210), True)
    tiles[32] = pit((150, 218, 146), False)
    tiles[33] = pit((150, 218, 146), True)
    tiles[55] = pit((214, 60, 64), False)
    tiles[56] = pit((214, 60, 64), True)
    for c in (11, 12, 34, 35, 57, 58, 70) + tuple(range(80, 88)):
        tiles[c] = plain_white()
    tiles[13] = white_panel()
    tiles[64] = white_panel()
    tiles[18] = goal()
    for i, nm in enumerate(symbols.NAMES):
        tiles[19 + i] = symbol_tile(nm)
    tiles[23] = panel(GREY)
    for i, n in enumerate((3, 2, 1)):
        tiles[36 + i] = marks(n, RED, fast=False)
    for i, n in enumerate((1, 2, 3)):
        tiles[39 + i] = marks(n, BLUE, fast=True)
    tiles[42] = jar(YELLOW)
    tiles[43] = jar(GREEN)
    tiles[44] = jar(RED)
    tiles[45] = leaf()
    tiles[59] = reverse(CYAN, "plain")
    tiles[60] = reverse(RED, "ccw")
    tiles[61] = reverse(GREEN, "cw")
    tiles[62] = reverse(GREY, "dots")
    tiles[63] = reverse(YELLOW, "all")
    tiles[65] = heart()
    tiles[66] = note()
    tiles[67] = face("smile")
    tiles[68] = face("frown")
    tiles[69] = Image.new("RGBA", (T, T), (0, 0, 0, 255))
    for i, k in enumerate(("surprised", "wink", "sleepy", "laugh")):
        tiles[88 + i] = face(k)
    for i, t in enumerate(banner(wexley)):
        tiles[71 + i] = t
    for i, t in enumerate(banner(notice([("FILE", fonts.BOLD), ("NOT FOUND", fonts.BOLD)],
                                        (255, 236, 236), RED["dark"], RED["dark"]))):
        tiles[74 + i] = t
    for i, t in enumerate(banner(notice([("NOW", fonts.BOLD), ("LOADING...", fonts.BOLD)],
                                        (230, 244, 255), BLUE["dark"], BLUE["dark"]))):
        tiles[77 + i] = t
    sheet = Image.new("RGB", (COLS * T, ROWS * T), WHITE)
    for c in range(COLS * ROWS):
        t = tiles.get(c)
        if t is None:
            raise SystemExit("panel code %d has no picture" % c)
        sheet.paste(t.convert("RGB"), ((c % COLS) * T, (c // COLS) * T))
    return sheet


if __name__ == "__main__":
    import sys
    pix.save(build(), sys.argv[1])
