"""Icons of the game's three file types, for file managers.

application-x-quillane-stage   a page with a cyan arrow panel on it (.qst)
application-x-quillane-replay  a page with a panel and a red play button (.qrp)
application-x-quillane-pack    a stack of pages, the front one with a panel (.qpk)

Each is drawn at 32 x 32 (and 16 x 16 by itself, so that the small one stays
sharp), then enlarged by whole factors for 64, 128 and 256; 48 is the 16 one
three times.  Icons are RGBA with a clear ground.
"""
import sys
from PIL import Image, ImageDraw

import pix
from pix import INK

PAGE = (250, 250, 246)
PAGE_SHADE = (214, 216, 226)
PLAY = (232, 70, 78)
PLAY_LIGHT = (255, 150, 150)

NAMES = ("application-x-quillane-stage", "application-x-quillane-replay", "application-x-quillane-pack")


def page(n):
    """A sheet of paper with its top right corner folded, on a clear ground."""
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    s = n / 32
    x0, x1, y0, y1 = round(5 * s), n - 1 - round(5 * s), 0 if n <= 16 else round(1 * s), n - 1 - (0 if n <= 16 else round(1 * s))
    fold = max(3, round(7 * s))
    body = [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]
    d.polygon(body, fill=PAGE + (255,), outline=INK + (255,))
    d.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], fill=PAGE_SHADE + (255,),
              outline=INK + (255,))
    return img, (x0, y0, x1, y1)


def arrow_panel(n):
    """A cyan panel with a white arrow pointing up, n pixels square."""
    img = Image.new("RGBA", (n, n), pix.CYAN["base"] + (255,))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, n - 1, n - 1], outline=pix.CYAN["dark"] + (255,))
    if n >= 10:
        d.line([(1, 1), (n - 2, 1)], fill=pix.CYAN["light"] + (255,))
        d.line([(1, 1), (1, n - 2)], fill=pix.CYAN["light"] + (255,))
    c = (n - 1) / 2
    d.polygon([(c, round(n * 0.15)), (round(n * 0.85) - 1, round(n * 0.52)), (round(n * 0.15), round(n * 0.52))],
              fill=(250, 250, 250, 255), outline=INK + (255,))
    w = max(1, round(n * 0.12))
    d.rectangle([round(c - w), round(n * 0.52), round(c + w), round(n * 0.85) - 1],
                fill=(250, 250, 250, 255), outline=INK + (255,))
    return img


def play_button(n):
    """A round red button with a white play triangle, n pixels across."""
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([0, 0, n - 1, n - 1], fill=PLAY + (255,), outline=INK + (255,))
    if n >= 12:
        d.arc([2, 2, n - 3, n - 3], 200, 290, fill=PLAY_LIGHT + (255,))
    t = n / 12
    d.polygon([(round(4.2 * t), round(3 * t)), (round(4.2 * t), n - 1 - round(3 * t)), (n - 1 - round(2.6 * t), (n - 1) / 2)],
              fill=(250, 250, 250, 255))
    return img


# the 16-pixel pieces, drawn by hand
SMALL_PANEL = ["DDDDDDDD",
               "DBBWWBBD",
               "DBWWWWBD",
               "DWWWWWWD",
               "DBBWWBBD",
               "DBBWWBBD",
               "DBBWWBBD",
               "DDDDDDDD"]
SMALL_PLAY = ["..IIIII..",
              ".IRRRRRI.",
              "IRRWRRRRI",
              "IRRWWRRRI",
              "IRRWWWRRI",
              "IRRWWRRRI",
              "IRRWRRRRI",
              ".IRRRRRI.",
              "..IIIII.."]
SMALL_COLOURS = {"D": pix.CYAN["dark"], "B": pix.CYAN["base"], "W": (250, 250, 250), "I": INK, "R": PLAY}


def drawn(rows):
    img = Image.new("RGBA", (len(rows[0]), len(rows)), (0, 0, 0, 0))
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            if ch in SMALL_COLOURS:
                img.putpixel((x, y), SMALL_COLOURS[ch] + (255,))
    return img


def stage_icon(n):
    img, (x0, y0, x1, y1) = page(n)
    if n <= 16:
        img.alpha_composite(drawn(SMALL_PANEL), (4, 5))
        return img
    k = 16
    img.alpha_composite(arrow_panel(k), ((x0 + x1 + 1 - k) // 2, (y0 + y1 + 1 - k) // 2 + 2))
    return img


def replay_icon(n):
    img, (x0, y0, x1, y1) = page(n)
    if n <= 16:
        img.alpha_composite(drawn(SMALL_PANEL), (x0 + 1, 3))
        img.alpha_composite(drawn(SMALL_PLAY), (7, 7))
        return img
    img.alpha_composite(arrow_panel(14), (x0 + 3, y0 + 6))
    img.alpha_composite(play_button(16), (x1 - 11, y1 - 15))
    return img


def pack_icon(n):
    """Two pages behind the front one, each a step further right and up."""
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    step = 2 if n <= 16 else 3
    for k in (2, 1):
        back, _ = page(n)
        img.alpha_composite(back, (k * step - step, 0) if n <= 16 else (k * step - step, -k + 1))
    front, (x0, y0, x1, y1) = page(n)
    shift = -step
    img.alpha_composite(front, (shift, 0))
    if n <= 16:
        img.alpha_composite(drawn(SMALL_PANEL), (4 + shift, 5))
        return img
    k = 16
    img.alpha_composite(arrow_panel(k), ((x0 + x1 + 1 - k) // 2 + shift, (y0 + y1 + 1 - k) // 2 + 2))
    return img


def scaled(img, k):
    return img.resize((img.width * k, img.height * k), Image.NEAREST)


def sizes(draw):
    small, big = draw(16), draw(32)
    out = {16: small, 32: big, 48: scaled(small, 3)}
    for n in (64, 128, 256):
        out[n] = scaled(big, n // 32)
    return out


if __name__ == "__main__":
    icondir = sys.argv[1]
    import os
    for name, draw in zip(NAMES, (stage_icon, replay_icon, pack_icon)):
        for n, im in sizes(draw).items():
            folder = "%s/hicolor/%dx%d/mimetypes" % (icondir, n, n)
            os.makedirs(folder, exist_ok=True)
            im.save("%s/%s.png" % (folder, name), optimize=True)
