"""Title picture, all-clear picture, program icons and the hand cursor."""
import math
from PIL import Image, ImageDraw

import fonts
import pix
import sprites
import symbols
import tiles
from pix import INK, WHITE, NEAR_WHITE

T = 32


def sprite_layer(rgb_strip, index, size=32):
    """One frame of a flattened sprite strip back as an RGBA layer."""
    f = rgb_strip.crop((index * size, 0, (index + 1) * size, size)).convert("RGBA")
    px = f.load()
    for y in range(f.height):
        for x in range(f.width):
            if px[x, y][:3] == WHITE:
                px[x, y] = (0, 0, 0, 0)
    return f


def cloud(d, x, y, s=1):
    c = (250, 252, 255)
    e = (210, 226, 246)
    for (dx, dy, r) in ((0, 6, 6), (8, 2, 8), (18, 5, 7), (26, 8, 5)):
        d.ellipse([x + dx * s - r * s, y + dy * s - r * s, x + dx * s + r * s, y + dy * s + r * s], fill=c)
    d.rectangle([x - 5 * s, y + 8 * s, x + 30 * s, y + 13 * s], fill=c)
    d.line([(x - 5 * s, y + 13 * s), (x + 30 * s, y + 13 * s)], fill=e)


def title(sheet, ororo, moes):
    W, H = 352, 320
    img = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    d = ImageDraw.Draw(img)
    top, bottom = (104, 188, 255), (206, 240, 255)
    for y in range(224):
        d.line([(0, y), (W, y)], fill=pix.mix(top, bottom, y / 223))
    # soft rays fanning out behind the logo
    rays = pix.layer(W, H)
    dr = ImageDraw.Draw(rays)
    cx, cy = W / 2, 64
    for i in range(12):
        a0 = math.radians(i * 30 + 8)
        a1 = math.radians(i * 30 + 20)
        dr.polygon([(cx, cy), (cx + 400 * math.cos(a0), cy + 400 * math.sin(a0)),
                    (cx + 400 * math.cos(a1), cy + 400 * math.sin(a1))], fill=(255, 255, 255, 40))
    img.alpha_composite(rays)
    d = ImageDraw.Draw(img)
    cloud(d, 24, 96, 1)
    cloud(d, 276, 118, 1)
    cloud(d, 300, 20, 1)
    cloud(d, 10, 10, 1)
    # the field: two rows of panels
    row1 = [0, 1, 24, 19, 0, 47, 20, 5, 0, 21, 18]
    row2 = [46, 59, 0, 22, 2, 0, 42, 9, 0, 45, 0]
    for i, c in enumerate(row1):
        img.paste(sheet.crop(((c % 23) * T, (c // 23) * T, (c % 23 + 1) * T, (c // 23 + 1) * T)), (i * T, 224))
    for i, c in enumerate(row2):
        img.paste(sheet.crop(((c % 23) * T, (c // 23) * T, (c % 23 + 1) * T, (c // 23 + 1) * T)), (i * T, 256))
    # cover the symbol panels so only the walkers stand on the field
    d.rectangle([0, 288, W - 1, H - 1], fill=(40, 44, 90))
    d.line([(0, 288), (W, 288)], fill=(120, 130, 210))
    # logo
    logo = pix.fancy_text("QUILLANE", fonts.BOLD, 4, top=(255, 250, 170), bottom=(255, 120, 40),
                          outline=INK, outline_w=2, shadow=(30, 40, 110), shadow_off=(3, 3),
                          highlight=(255, 255, 230))
    lx = (W - logo.width) // 2
    img.alpha_composite(logo, (lx, 26))
    tag = "A PANEL ACTION PUZZLE"
    tw = fonts.SMALL.width(tag)
    d.rounded_rectangle([(W - tw) // 2 - 8, 78, (W + tw) // 2 + 7, 92], radius=6, fill=(250, 250, 250),
                        outline=INK)
    pix.draw_text(img, tag, (W - tw) // 2, 82, (60, 80, 170))
    # the four symbols floating in an arc
    for i, nm in enumerate(symbols.NAMES):
        sx = 96 + i * 48
        sy = 112 + int(10 * abs(i - 1.5))
        s = symbols.symbol(nm, 26)
        img.alpha_composite(s, (sx, sy))
    # the creature, big, with two enemies
    hero = pix.scale_nn(sprite_layer(ororo, 5), 3)
    img.alpha_composite(hero, ((W - 96) // 2, 236 - 96 + 6))
    e1 = pix.scale_nn(sprite_layer(moes[0], 0), 2)
    e2 = pix.scale_nn(sprite_layer(moes[2], 1), 2)
    img.alpha_composite(e1, (30, 236 - 64 + 4))
    img.alpha_composite(e2, (W - 30 - 64, 236 - 64 + 4))
    # copyright
    text = "(C) 2026 Wexley"
    tw = fonts.SMALL.width(text)
    pix.draw_text(img, text, (W - tw) // 2, 301, (250, 250, 250))
    return img.convert("RGB")


def allclear(ororo):
    W, H = 240, 200
    ground = (255, 222, 120)
    img = Image.new("RGBA", (W, H), ground + (255,))
    d = ImageDraw.Draw(img)
    # soft diamond pattern
    for y in range(4, H, 12):
        for x in range(4 + (y // 12 % 2) * 6, W, 12):
            d.point([(x, y), (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)], fill=(255, 232, 150))
    d.rectangle([0, 0, W - 1, H - 1], outline=(214, 150, 40))
    d.rectangle([2, 2, W - 3, H - 3], outline=(250, 250, 250))
    head = pix.fancy_text("WELL DONE!", fonts.BOLD, 2, top=(255, 140, 190), bottom=(200, 40, 110),
                          outline=INK, shadow=(170, 110, 30), highlight=(255, 220, 236))
    img.alpha_composite(head, ((W - head.width) // 2, 8))
    line = "All stages are cleared!"
    tw = fonts.SMALL.width(line)
    pix.draw_text(img, line, (W - tw) // 2, 34, (150, 60, 20))
    # two creatures: the hero and a friend in pink, hearts between
    hero = pix.scale_nn(sprite_layer(ororo, 5), 2)
    friend = sprite_layer(ororo, 5)
    px = friend.load()
    for y in range(friend.height):
        for x in range(friend.width):
            r, g, b, a = px[x, y]
            if a and (r, g, b) in (sprites.BODY, sprites.BODY_D, sprites.BODY_L, sprites.FOOT):
                px[x, y] = {sprites.BODY: (255, 160, 196), sprites.BODY_D: (222, 104, 156),
                            sprites.BODY_L: (255, 206, 226), sprites.FOOT: (206, 90, 140)}[(r, g, b)] + (255,)
    friend = pix.scale_nn(friend.transpose(Image.FLIP_LEFT_RIGHT), 2)
    img.alpha_composite(hero, (40, 48))
    img.alpha_composite(friend, (W - 40 - 64, 48))
    heart = [".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."]
    for (hx, hy, s) in ((108, 64, 2), (124, 84, 1), (112, 96, 1)):
        for y, r in enumerate(heart):
            for x, v in enumerate(r):
                if v == "#":
                    d.rectangle([hx + x * s, hy + y * s, hx + x * s + s - 1, hy + y * s + s - 1], fill=(236, 60, 90))
    story = ["The four symbols shine again,",
             "the arrows rest, the pits are still,",
             "and two friends walk home together",
             "under a sky full of blossoms."]
    y = 118
    for s in story:
        tw = fonts.SMALL.width(s)
        pix.draw_text(img, s, (W - tw) // 2, y, (90, 50, 30))
        y += 11
    thanks = pix.fancy_text("THANK YOU FOR PLAYING!", fonts.BOLD, 1, top=(140, 220, 255),
                            bottom=(40, 110, 230), outline=INK, shadow=(170, 110, 30))
    img.alpha_composite(thanks, ((W - thanks.width) // 2, 170))
    return img.convert("RGB")


# ---------------------------------------------------------------- icons
ICON16 = """
cccccccccccccccc
ccoooccccccooocc
cobpboooooobpboc
cobbbbbbbbbbbboc
obbbbbbbbbbbbbbo
obbbheebbheebbbo
obbbeeebbeeebbbo
obbbeeebbeeebbbo
obkkbbbbbbbbkkbo
obbbbwwoowwbbbbo
odbbwwwwwwwwbbdo
codwwwwwwwwwwdoc
coddwwwwwwwwddoc
ccodddddddddddcc
cccoooooooooocc.
cccccccccccccccc
"""


def face_icon(n):
    """The creature's face on a cyan tile: hand-drawn at 16, drawn at 32."""
    if n == 16:
        rows = pix.rows_of(ICON16)
        pal = {"c": tiles.CYAN["base"], "o": INK, "b": sprites.BODY, "d": sprites.BODY_D,
               "p": sprites.EAR_IN, "w": sprites.BELLY, "e": INK, "h": NEAR_WHITE,
               "k": sprites.CHEEK, ".": tiles.CYAN["base"]}
        out = Image.new("RGB", (16, 16), WHITE)
        for y, r in enumerate(rows):
            for x, ch in enumerate(r[:16]):
                out.putpixel((x, y), pal[ch])
        return out
    s = n / 32.0
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, n - 1, n - 1], radius=max(2, int(6 * s)), fill=tiles.CYAN["base"])
    d.rounded_rectangle([1, 1, n - 2, n - 2], radius=5, outline=tiles.CYAN["light"])
    head = pix.layer(n, n)

    def E(box):
        return pix.ellipse_mask(n, n, tuple(v * s for v in box))
    ears = pix.union(E((3, 3, 13, 14)), E((19, 3, 29, 14)))
    face = E((2, 7, 30, 31))
    ear_l = pix.layer(n, n)
    pix.paint(ear_l, ears, sprites.BODY)
    pix.paint(ear_l, E((6, 6, 10, 10)), sprites.EAR_IN)
    pix.paint(ear_l, E((22, 6, 26, 10)), sprites.EAR_IN)
    ear_l = pix.outlined(ear_l)
    fl = pix.layer(n, n)
    pix.paint(fl, face, sprites.BODY)
    pix.paint(fl, pix.minus(face, pix.shift(face, -2, -2)), sprites.BODY_D)
    pix.paint(fl, pix.erode4(pix.inter(E((8, 19, 24, 32)), face)), sprites.BELLY)
    fl = pix.outlined(fl)
    head.alpha_composite(ear_l)
    head.alpha_composite(fl)
    hd = ImageDraw.Draw(head)
    ink = INK + (255,)
    for x in (8, 20):
        hd.rectangle([x, 13, x + 3, 18], fill=ink)
        hd.rectangle([x + 1, 14, x + 2, 15], fill=NEAR_WHITE + (255,))
    hd.rectangle([4, 20, 6, 21], fill=sprites.CHEEK + (255,))
    hd.rectangle([25, 20, 27, 21], fill=sprites.CHEEK + (255,))
    hd.line([(14, 22), (15, 23), (16, 23), (17, 22)], fill=ink)
    img.alpha_composite(head)
    out = Image.new("RGB", (n, n), WHITE)
    out.paste(img, (0, 0), img)
    return out


def icons():
    small, big = face_icon(16), face_icon(32)
    out = {16: small, 32: big, 48: pix.scale_nn(small, 3)}
    for n in (64, 128, 256):
        out[n] = pix.scale_nn(big, n // 32)
    return out


HAND_HOT_SPOT = (10, 1)   # the tip of the pointing finger


def hand():
    """A pointing-hand cursor on pure white (transparent).
    Hot spot: (10, 1), the tip of the index finger."""
    n = 32
    fill = NEAR_WHITE
    shade = (206, 212, 228)

    def rr(box, r):
        return pix.ss_mask(n, n, lambda d, k: d.rounded_rectangle(
            [box[0] * k, box[1] * k, (box[2] + 1) * k - 1, (box[3] + 1) * k - 1], radius=r * k, fill=255))
    parts = [
        rr((18, 10, 21, 19), 1.5),   # little finger
        rr((15, 9, 18, 19), 1.5),    # ring finger
        rr((12, 8, 15, 19), 1.5),    # middle finger
        rr((4, 12, 9, 17), 2),       # thumb
        rr((6, 13, 21, 24), 4),      # palm
        rr((9, 1, 12, 18), 2),       # index finger
    ]
    img = pix.layer(n, n)
    for m in parts:
        lay = pix.layer(n, n)
        pix.paint(lay, m, fill)
        pix.paint(lay, pix.minus(m, pix.shift(m, -1, 0)), shade)
        img.alpha_composite(pix.outlined(lay, (0, 0, 0)))
    # cuff
    cuff = rr((8, 24, 19, 27), 1)
    lay = pix.layer(n, n)
    pix.paint(lay, cuff, (120, 180, 255))
    pix.paint(lay, pix.minus(cuff, pix.shift(cuff, 0, 1)), (190, 224, 255))
    img.alpha_composite(pix.outlined(lay, (0, 0, 0)))
    return pix.flatten(img)


if __name__ == "__main__":
    import sys
    out = sys.argv[1]
    icondir = sys.argv[2]
    sheet = Image.open(out + "/y11.png").convert("RGB")
    ororo = Image.open(out + "/ororo1.png").convert("RGB")
    moes = [Image.open(out + "/moe%d.png" % i).convert("RGB") for i in (1, 2, 3)]
    pix.save(title(sheet, ororo, moes), out + "/title1.png")
    pix.save(allclear(ororo), out + "/allclear.png")
    ic = icons()
    pix.save(ic[32], out + "/icon.png")
    for k, im in ic.items():
        pix.save(im, "%s/hicolor/%dx%d/apps/quillane.png" % (icondir, k, k))
    pix.save(hand(), out + "/hand.png")
