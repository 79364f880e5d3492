"""Creature and enemy sprite strips: ororo1.png, moe1.png, moe2.png, moe3.png.

Frames are 32 x 32 on pure white (transparent for the game).  The creature
is a round, soft little animal with big eyes; the enemies are jelly blobs
with a sprout, one design in three colours.
"""
import math
from PIL import Image, ImageDraw

import pix
from pix import INK, NEAR_WHITE

T = 32
SURFACE = 29            # rows from here down are under a pit's surface

BODY = (255, 168, 84)
BODY_L = (255, 206, 140)
BODY_D = (224, 118, 52)
BELLY = (255, 236, 200)
EAR_IN = (255, 146, 160)
CHEEK = (255, 118, 132)
FOOT = (214, 106, 48)


def E(box):
    return pix.ellipse_mask(T, T, box)


def piece(mask, colour, shade_colour=None, light_colour=None):
    """An outlined RGBA piece with optional shading on its lower right."""
    lay = pix.layer(T, T)
    pix.paint(lay, mask, colour)
    if shade_colour is not None:
        pix.paint(lay, pix.minus(mask, pix.shift(mask, -2, -2)), shade_colour)
    if light_colour is not None:
        pix.paint(lay, pix.minus(mask, pix.shift(mask, 1, 2)), light_colour)
    return pix.outlined(lay)


def stack(*layers):
    out = pix.layer(T, T)
    for lay in layers:
        out.alpha_composite(lay)
    return out


def moved(lay, dx, dy):
    out = pix.layer(T, T)
    out.alpha_composite(lay, (0, 0), (max(0, -dx), max(0, -dy)))
    res = pix.layer(T, T)
    res.paste(lay, (dx, dy))
    return res


def eye(lay, x, y, style="open"):
    """A big eye whose top-left corner is (x, y): 4 x 6 pixels."""
    d = ImageDraw.Draw(lay)
    ink = INK + (255,)
    hi = NEAR_WHITE + (255,)
    if style == "open":
        d.rectangle([x, y + 1, x + 3, y + 4], fill=ink)
        d.line([(x + 1, y), (x + 2, y)], fill=ink)
        d.line([(x + 1, y + 5), (x + 2, y + 5)], fill=ink)
        d.rectangle([x + 1, y + 1, x + 2, y + 2], fill=hi)
        d.point((x + 2, y + 4), fill=(120, 150, 255, 255))
    elif style == "side":
        d.rectangle([x, y + 1, x + 2, y + 4], fill=ink)
        d.line([(x + 1, y), (x + 1, y + 5)], fill=ink)
        d.rectangle([x, y + 1, x + 1, y + 2], fill=hi)
    elif style == "squeeze_l":      # the eye on the left, shaped like '>'
        d.line([(x, y + 1), (x + 3, y + 3), (x, y + 5)], fill=ink, width=1)
        d.line([(x + 1, y + 1), (x + 3, y + 2)], fill=ink)
    elif style == "squeeze_r":      # '<'
        d.line([(x + 3, y + 1), (x, y + 3), (x + 3, y + 5)], fill=ink, width=1)
        d.line([(x + 2, y + 1), (x, y + 2)], fill=ink)
    elif style == "wide":
        d.ellipse([x - 1, y - 1, x + 4, y + 5], fill=hi, outline=ink)
        d.rectangle([x + 1, y + 1, x + 2, y + 3], fill=ink)
    elif style == "happy":
        d.line([(x, y + 4), (x + 1, y + 2), (x + 2, y + 2), (x + 3, y + 4)], fill=ink)
        d.line([(x, y + 3), (x, y + 4)], fill=ink)
        d.line([(x + 3, y + 3), (x + 3, y + 4)], fill=ink)


def creature(view, step=0, mood="walk"):
    """One pose of the creature.  view: up, left, down, right."""
    if view == "right":
        return creature("left", step, mood).transpose(Image.FLIP_LEFT_RIGHT)
    bob = -1 if step == 1 else 0
    layers = []
    if view in ("down", "up"):
        lf = 1 if step == 0 else 0   # which foot is lifted
        feet = []
        for i, (x0, x1) in enumerate(((8, 15), (17, 24))):
            lift = -1 if i == lf else 0
            feet.append(piece(E((x0, 25 + lift, x1, 31 + lift)), FOOT))
        ears = [piece(E((5, 4 + bob, 13, 13 + bob)), BODY, BODY_D),
                piece(E((19, 4 + bob, 27, 13 + bob)), BODY, BODY_D)]
        body_m = E((4, 8 + bob, 28, 30 + bob))
        body = piece(body_m, BODY, BODY_D, BODY_L)
        layers = ears + feet + [body]
        face = pix.layer(T, T)
        d = ImageDraw.Draw(face)
        if view == "down":
            # inner ears
            for x in (8, 21):
                d.rectangle([x, 7 + bob, x + 2, 8 + bob], fill=EAR_IN + (255,))
            belly = pix.inter(E((10, 17 + bob, 22, 30 + bob)), body_m)
            pix.paint(face, pix.erode4(belly), BELLY)
            styles = {"walk": ("open", "open"), "sink": ("squeeze_l", "squeeze_r"),
                      "happy": ("open", "open"), "startle": ("wide", "wide")}[mood]
            eye(face, 9, 13 + bob, styles[0])
            eye(face, 19, 13 + bob, styles[1])
            d.rectangle([6, 20 + bob, 8, 21 + bob], fill=CHEEK + (255,))
            d.rectangle([23, 20 + bob, 25, 21 + bob], fill=CHEEK + (255,))
            ink = INK + (255,)
            if mood == "startle":
                d.ellipse([14, 20 + bob, 17, 24 + bob], fill=ink)
            elif mood == "sink":
                d.line([(13, 22 + bob), (14, 21 + bob), (15, 22 + bob), (16, 21 + bob), (17, 22 + bob), (18, 21 + bob)], fill=ink)
            elif mood == "happy":
                d.chord([12, 17 + bob, 19, 24 + bob], 0, 180, fill=ink)
                d.line([(14, 23 + bob), (17, 23 + bob)], fill=(232, 96, 110, 255))
            else:
                d.point([(15, 20 + bob), (16, 20 + bob)], fill=(120, 60, 60, 255))
                d.line([(14, 21 + bob), (15, 22 + bob), (16, 22 + bob), (17, 21 + bob)], fill=ink)
        else:
            # seen from behind: a fluffy tail and a darker back
            back = pix.inter(E((8, 6 + bob, 24, 20 + bob)), body_m)
            pix.paint(face, pix.erode4(back), pix.mix(BODY, BODY_D, 0.35))
            tail = E((12, 21 + bob, 20, 29 + bob))
            face.alpha_composite(piece(tail, BELLY, pix.mix(BELLY, BODY, 0.5)))
        layers.append(face)
    else:  # left
        fwd = 2 if step == 0 else -2
        feet = [piece(E((16 - fwd, 25, 23 - fwd, 31)), pix.mix(FOOT, INK, 0.2)),
                piece(E((8 + fwd, 25 + bob, 15 + fwd, 31 + bob)), FOOT)]
        far_ear = piece(E((19, 3 + bob, 26, 12 + bob)), BODY_D)
        tail = piece(E((22, 17 + bob, 30, 25 + bob)), BELLY, pix.mix(BELLY, BODY, 0.5))
        body_m = E((3, 8 + bob, 27, 30 + bob))
        body = piece(body_m, BODY, BODY_D, BODY_L)
        ear = piece(E((13, 4 + bob, 21, 13 + bob)), BODY, BODY_D)
        face = pix.layer(T, T)
        d = ImageDraw.Draw(face)
        d.rectangle([16, 7 + bob, 18, 8 + bob], fill=EAR_IN + (255,))
        belly = pix.inter(E((3, 18 + bob, 15, 31 + bob)), body_m)
        pix.paint(face, pix.erode4(belly), BELLY)
        style = {"walk": "side", "sink": "squeeze_l", "startle": "wide", "happy": "happy"}[mood]
        eye(face, 7, 13 + bob, style)
        d.rectangle([4, 20 + bob, 6, 21 + bob], fill=CHEEK + (255,))
        d.point((3, 17 + bob), fill=(120, 60, 60, 255))
        d.line([(4, 22 + bob), (6, 22 + bob)], fill=INK + (255,))
        layers = [far_ear, tail, feet[0], body, ear, face, feet[1]]
    return stack(*layers)


def sink(view, depth, last=False):
    """The creature sunk `depth` pixels into a pit, cut at the surface."""
    pose = creature(view, 0, "sink")
    low = moved(pose, 0, depth)
    cut = pix.layer(T, T)
    cut.paste(low.crop((0, 0, T, SURFACE)), (0, 0))
    d = ImageDraw.Draw(cut)
    foam = (236, 244, 252, 255)
    bbox = cut.getbbox()
    if bbox:
        x0, x1 = bbox[0], bbox[2] - 1
        # splashes on both sides of where the body meets the surface
        y = SURFACE - 1
        for dx in (-3, -2):
            d.point((x0 + dx, y), fill=foam)
        for dx in (2, 3):
            d.point((x1 + dx, y), fill=foam)
        d.point((x0 - 1, y - 2), fill=foam)
        d.point((x1 + 1, y - 2), fill=foam)
        if last:
            d.point((x0 - 4, y - 1), fill=foam)
            d.point((x1 + 4, y - 1), fill=foam)
    return cut


def ball(diameter):
    """The creature curled into a ball (frames 22-31)."""
    lay = pix.layer(T, T)
    c = T / 2
    r = diameter / 2
    if diameter <= 2:
        d = ImageDraw.Draw(lay)
        d.rectangle([15, 15, 15 + diameter - 1, 15 + diameter - 1], fill=BODY_D + (255,))
        return lay
    m = E((c - r, c - r, c + r, c + r))
    pix.paint(lay, m, BODY)
    if diameter >= 7:
        pix.paint(lay, pix.minus(m, pix.shift(m, -max(1, diameter // 8), -max(1, diameter // 8))), BODY_D)
        hr = max(1, diameter / 6)
        hx, hy = c - r * 0.4, c - r * 0.4
        pix.paint(lay, E((hx - hr, hy - hr, hx + hr, hy + hr)), BODY_L)
    if diameter >= 14:
        # a curl line showing the rolled-up body
        arc = pix.ss_mask(T, T, lambda d, k: d.arc(
            [(c - r * 0.55) * k, (c - r * 0.55) * k, (c + r * 0.55) * k, (c + r * 0.55) * k],
            300, 160, fill=255, width=int(k)))
        pix.paint(lay, pix.inter(arc, m), BODY_D)
    if diameter >= 5:
        return pix.outlined(lay)
    return lay


def ororo():
    frames = []
    for view in ("up", "left", "down", "right"):
        frames += [creature(view, 0), creature(view, 1)]
    frames[5] = creature("down", 1, "happy")   # also the stage-clear pose
    for view in ("up", "left", "down", "right"):
        frames += [sink(view, 7), sink(view, 14), sink(view, 22, last=True)]
    frames.append(pix.layer(T, T))             # 20: empty
    startled = moved(creature("down", 0, "startle"), 0, 1)
    d = ImageDraw.Draw(startled)
    for (a, b) in (((3, 2), (5, 5)), ((15, 0), (15, 3)), ((28, 2), (26, 5))):
        d.line([a, b], fill=INK + (255,))
    d.polygon([(27, 9), (29, 13), (27, 14), (25, 13)], fill=(140, 200, 255, 255), outline=INK + (255,))
    frames.append(startled)                    # 21
    for dia in (24, 20, 17, 14, 11, 9, 7, 5, 3, 2):
        frames.append(ball(dia))               # 22-31
    return strip(frames)


def strip(frames):
    out = pix.layer(T * len(frames), T)
    for i, f in enumerate(frames):
        out.paste(f, (i * T, 0))
    return pix.flatten(out)


# ----------------------------------------------------------------- enemies
ENEMY_COLOURS = {
    "green": dict(base=(92, 206, 96), light=(182, 244, 160), dark=(38, 140, 70)),
    "yellow": dict(base=(255, 206, 48), light=(255, 242, 160), dark=(214, 142, 20)),
    "red": dict(base=(240, 74, 84), light=(255, 160, 160), dark=(172, 34, 58)),
}
SPROUT = (60, 170, 70)
SPROUT_L = (140, 226, 120)


def blob_mask(w, h, bottom=29, cx=16.0):
    """A jelly dome w wide and h tall standing on `bottom`."""
    top = bottom - h
    x0, x1 = cx - w / 2, cx + w / 2

    def draw(d, k):
        d.ellipse([x0 * k, top * k, x1 * k, (top + h * 1.5) * k], fill=255)
    m = pix.ss_mask(T, T, draw)
    floor = pix.polygon_mask(T, T, [(0, bottom), (T, bottom), (T, T), (0, T)])
    return pix.minus(m, floor)


def enemy_eyes(d, cx, y, spread=5, h=5, look=1):
    ink = INK + (255,)
    for sx in (-1, 1):
        ex = int(cx + sx * spread) - 2
        d.ellipse([ex, y, ex + 4, y + h], fill=NEAR_WHITE + (255,), outline=ink)
        d.rectangle([ex + 1 + look, y + 2, ex + 2 + look, y + h - 1], fill=ink)


def enemy(col, w, h, bottom=29, eyes=True, brows=True, sprout=True, mouth=True):
    body = blob_mask(w, h, bottom)
    lay = pix.layer(T, T)
    pix.paint(lay, body, col["base"])
    pix.paint(lay, pix.minus(body, pix.shift(body, -3, -2)), col["dark"])
    top = bottom - h
    hx, hy = 16 - w * 0.22, top + h * 0.22
    pix.paint(lay, pix.inter(body, E((hx - 2.5, hy - 1.5, hx + 1.5, hy + 2.5))), col["light"])
    lay = pix.outlined(lay)
    d = ImageDraw.Draw(lay)
    if sprout:
        st = pix.layer(T, T)
        ds = ImageDraw.Draw(st)
        ds.line([(16, top), (16, top - 3)], fill=SPROUT + (255,), width=1)
        ds.ellipse([10, top - 7, 16, top - 3], fill=SPROUT + (255,))
        ds.ellipse([16, top - 8, 22, top - 4], fill=SPROUT_L + (255,))
        st = pix.outlined(st)
        st.alpha_composite(lay)
        lay = st
        d = ImageDraw.Draw(lay)
    ey = int(top + h * 0.35)
    if eyes:
        enemy_eyes(d, 16, ey)
    if brows:
        d.line([(9, ey - 2), (13, ey - 1)], fill=INK + (255,), width=1)
        d.line([(19, ey - 1), (23, ey - 2)], fill=INK + (255,), width=1)
    if mouth:
        my = ey + 7
        if my < bottom - 1:
            d.line([(13, my), (19, my)], fill=INK + (255,))
            d.point((14, my + 1), fill=NEAR_WHITE + (255,))
            d.point((18, my + 1), fill=NEAR_WHITE + (255,))
    return lay


def sparkle(d, x, y, size, colour):
    c = colour + (255,)
    if size <= 1:
        d.point((x, y), fill=c)
        return
    d.line([(x - size, y), (x + size, y)], fill=c)
    d.line([(x, y - size), (x, y + size)], fill=c)
    if size >= 3:
        d.point([(x - 1, y - 1), (x + 1, y - 1), (x - 1, y + 1), (x + 1, y + 1)], fill=c)


def moe(col):
    frames = []
    # 0-2: standing and bobbing
    frames.append(enemy(col, 22, 17))
    frames.append(enemy(col, 20, 19))
    frames.append(enemy(col, 24, 15))
    # 3-5: sinking
    frames.append(enemy(col, 26, 11, brows=False, mouth=False, sprout=True))
    flat = pix.layer(T, T)
    m = blob_mask(28, 5)
    pix.paint(flat, m, col["base"])
    pix.paint(flat, pix.minus(m, pix.shift(m, 0, -1)), col["dark"])
    flat = pix.outlined(flat)
    enemy_eyes(ImageDraw.Draw(flat), 16, 22, spread=5, h=5, look=0)
    frames.append(flat)
    only_eyes = pix.layer(T, T)
    enemy_eyes(ImageDraw.Draw(only_eyes), 16, 24, spread=5, h=4, look=0)
    frames.append(only_eyes)
    # 6: a single small eye
    one = pix.layer(T, T)
    dd = ImageDraw.Draw(one)
    dd.ellipse([13, 24, 18, 28], fill=NEAR_WHITE + (255,), outline=INK + (255,))
    dd.rectangle([15, 25, 16, 27], fill=INK + (255,))
    frames.append(one)
    # 7-15: shrinking into sparkles and a small ball
    star = (255, 186, 30)
    star2 = col["dark"]
    for i in range(9):
        f = pix.layer(T, T)
        dd = ImageDraw.Draw(f)
        dia = max(2, 12 - i * 1.25)
        r = dia / 2
        cy = 18
        bm = E((16 - r, cy - r, 16 + r, cy + r))
        b = pix.layer(T, T)
        pix.paint(b, bm, col["base"])
        if dia >= 5:
            pix.paint(b, pix.minus(bm, pix.shift(bm, -1, -1)), col["dark"])
            b = pix.outlined(b)
        f.alpha_composite(b)
        spread = 7 + i * 0.7
        size = 3 if i < 3 else 2 if i < 7 else 1
        for k in range(4):
            a = math.radians(45 + 90 * k + i * 12)
            x = int(round(16 + spread * math.cos(a)))
            y = int(round(cy + spread * math.sin(a)))
            sparkle(dd, x, y, size, star if k % 2 == 0 else star2)
            if size > 1:
                dd.point((x, y), fill=(255, 250, 200, 255))
        frames.append(f)
    return strip(frames)


if __name__ == "__main__":
    import sys
    outdir = sys.argv[1]
    pix.save(ororo(), outdir + "/ororo1.png")
    for i, name in enumerate(("green", "yellow", "red")):
        pix.save(moe(ENEMY_COLOURS[name]), outdir + "/moe%d.png" % (i + 1))
