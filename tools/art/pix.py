"""Small pixel-art toolkit shared by Quillane's picture generators.

Pictures are built as RGBA layers (alpha 0 = nothing drawn) and finally
written as 24-bit RGB PNG files.  Sprite strips flatten onto pure white,
which the game treats as transparent, so every opaque pixel of a sprite is
kept off pure white (it becomes near-white 250,250,250).
"""
import os
from PIL import Image, ImageChops, ImageDraw

import fonts

WHITE = (255, 255, 255)
NEAR_WHITE = (250, 250, 250)
INK = (44, 34, 66)          # the shared dark outline colour
BLACK = (0, 0, 0)

# ---------------------------------------------------------------- palette
CYAN = dict(base=(70, 200, 236), light=(170, 236, 252), dark=(28, 138, 184), ink=(16, 92, 130))
GREY = dict(base=(164, 168, 180), light=(212, 214, 222), dark=(108, 112, 128), ink=(62, 64, 78))
RED = dict(base=(232, 70, 78), light=(255, 150, 150), dark=(166, 34, 52), ink=(104, 16, 32))
GREEN = dict(base=(76, 194, 92), light=(166, 234, 152), dark=(34, 130, 60), ink=(18, 82, 36))
BLUE = dict(base=(56, 102, 228), light=(140, 176, 255), dark=(30, 58, 160), ink=(18, 30, 100))
YELLOW = dict(base=(255, 214, 64), light=(255, 240, 156), dark=(214, 160, 28), ink=(140, 92, 10))
PANEL = dict(base=(255, 255, 255), light=(255, 255, 255), dark=(196, 202, 216), ink=(150, 156, 174))


# ---------------------------------------------------------------- masks
def new_mask(w, h):
    return Image.new("L", (w, h), 0)


def ss_mask(w, h, draw_fn, s=8):
    """Draw at s-times size with `draw_fn(ImageDraw, s)`, keep a pixel when
    at least half of its area is covered (a clean, majority-vote raster)."""
    big = Image.new("L", (w * s, h * s), 0)
    draw_fn(ImageDraw.Draw(big), s)
    small = big.resize((w, h), Image.BOX)
    return small.point(lambda v: 255 if v >= 128 else 0)


def ellipse_mask(w, h, box, s=8):
    x0, y0, x1, y1 = box
    return ss_mask(w, h, lambda d, k: d.ellipse([x0 * k, y0 * k, x1 * k - 1, y1 * k - 1], fill=255), s)


def polygon_mask(w, h, pts, s=8):
    return ss_mask(w, h, lambda d, k: d.polygon([(x * k, y * k) for x, y in pts], fill=255), s)


def shift(mask, dx, dy):
    out = new_mask(*mask.size)
    out.paste(mask, (dx, dy))
    return out


def union(*ms):
    out = ms[0]
    for m in ms[1:]:
        out = ImageChops.lighter(out, m)
    return out


def inter(a, b):
    return ImageChops.darker(a, b)


def minus(a, b):
    return ImageChops.subtract(a, b)


def dilate4(m):
    return union(m, shift(m, 1, 0), shift(m, -1, 0), shift(m, 0, 1), shift(m, 0, -1))


def dilate8(m):
    return union(*[shift(m, dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)])


def erode4(m):
    inv = ImageChops.invert(m)
    # pixels outside the picture count as empty
    w, h = m.size
    frame = Image.new("L", (w + 2, h + 2), 255)
    frame.paste(inv, (1, 1))
    grown = dilate4(frame).crop((1, 1, w + 1, h + 1))
    return ImageChops.invert(grown)


def outer_line(m, eight=False):
    """The ring of pixels just outside a mask."""
    return minus(dilate8(m) if eight else dilate4(m), m)


def inner_line(m):
    """The ring of pixels on the inside edge of a mask."""
    return minus(m, erode4(m))


def text_mask(text, font=fonts.SMALL, scale=1, w=None, h=None, x=0, y=0):
    tw = font.width(text) * scale
    th = font.height * scale
    if w is None:
        w, h = tw + x, th + y
    m = new_mask(w, h)
    px = m.load()
    for gx, gy in font.pixels(text):
        for i in range(scale):
            for j in range(scale):
                X, Y = x + gx * scale + i, y + gy * scale + j
                if 0 <= X < w and 0 <= Y < h:
                    px[X, Y] = 255
    return m


def is_empty(m):
    return m.getbbox() is None


# ---------------------------------------------------------------- layers
def layer(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def paint(img, mask, colour):
    """Paint `colour` through `mask` (an L mask) onto `img`."""
    img.paste(tuple(colour) + ((255,) if img.mode == "RGBA" else ()), (0, 0), mask)


def paint_at(img, mask, colour, x, y):
    img.paste(tuple(colour) + ((255,) if img.mode == "RGBA" else ()), (x, y), mask)


def alpha_mask(img):
    return img.getchannel("A").point(lambda v: 255 if v else 0)


def put(img, x, y, colour):
    if 0 <= x < img.width and 0 <= y < img.height:
        img.putpixel((x, y), tuple(colour) + ((255,) if img.mode == "RGBA" else ()))


def art(rows, palette):
    """An RGBA picture from ASCII art rows; characters not in `palette`
    (such as '.') stay empty."""
    h = len(rows)
    w = max(len(r) for r in rows)
    img = layer(w, h)
    for y, r in enumerate(rows):
        for x, c in enumerate(r):
            if c in palette:
                img.putpixel((x, y), tuple(palette[c]) + (255,))
    return img


def rows_of(block):
    return [r for r in block.strip("\n").split("\n")]


def outlined(img, colour=INK, eight=False):
    """Add a one-pixel outline around whatever is drawn on an RGBA layer."""
    out = img.copy()
    paint(out, outer_line(alpha_mask(img), eight), colour)
    return out


def flatten(img, ground=WHITE, sprite=True):
    """RGBA layer -> RGB picture on `ground`.  For sprites, opaque pure
    white becomes near-white so it is not read as transparent."""
    img = img.convert("RGBA")
    if sprite:
        px = img.load()
        for y in range(img.height):
            for x in range(img.width):
                r, g, b, a = px[x, y]
                if a and (r, g, b) == WHITE:
                    px[x, y] = NEAR_WHITE + (a,)
    base = Image.new("RGBA", img.size, tuple(ground) + (255,))
    base.alpha_composite(img)
    return base.convert("RGB")


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = img.convert("RGB")
    img.save(path, optimize=True)


def shade(c, f):
    """Scale a colour towards black (f < 1) or white (f > 1)."""
    if f <= 1:
        return tuple(int(v * f) for v in c)
    t = f - 1
    return tuple(int(v + (255 - v) * t) for v in c)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def draw_text(img, text, x, y, colour, font=fonts.SMALL, scale=1):
    m = text_mask(text, font, scale)
    paint_at(img, m, colour, x, y)
    return font.width(text) * scale


def fancy_text(text, font=fonts.BOLD, scale=2, top=(255, 246, 120), bottom=(255, 140, 30),
               outline=INK, shadow=(0, 0, 0), outline_w=1, shadow_off=(1, 1), highlight=None):
    """Bold sign lettering: vertical colour ramp, dark outline, drop shadow.
    Returns an RGBA layer trimmed to the lettering."""
    m = text_mask(text, font, scale)
    pad = outline_w + max(shadow_off) + 1
    w, h = m.width + 2 * pad, m.height + 2 * pad
    base = new_mask(w, h)
    base.paste(m, (pad, pad))
    ring = base
    for _ in range(outline_w):
        ring = dilate8(ring)
    img = layer(w, h)
    if shadow is not None:
        paint(img, shift(ring, *shadow_off), shadow)
    paint(img, ring, outline)
    # colour ramp over the letter rows
    top_y = pad
    bot_y = pad + m.height - 1
    for yy in range(top_y, bot_y + 1):
        t = (yy - top_y) / max(1, bot_y - top_y)
        row = new_mask(w, h)
        ImageDraw.Draw(row).line([(0, yy), (w, yy)], fill=255)
        paint(img, inter(base, row), mix(top, bottom, t))
    if highlight is not None:
        # a light line on the top edge of every stroke
        hl = minus(base, shift(base, 0, 1))
        paint(img, hl, highlight)
    return img.crop(img.getbbox())


def scale_nn(img, k):
    return img.resize((img.width * k, img.height * k), Image.NEAREST)
