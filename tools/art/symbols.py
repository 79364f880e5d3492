"""The four symbols the creature collects: blossom, swan, waves, crescent.

One drawing routine per symbol, parametrised by size, so the panel tiles
(19-22), the lit symbols (qcfg) and the unlit ones (panelshd) all show the
same four pictures.
"""
import math
from PIL import ImageDraw

import pix
from pix import INK

NAMES = ("blossom", "swan", "waves", "crescent")

PINK = (255, 132, 178)
PINK_L = (255, 206, 224)
PINK_D = (222, 78, 132)
GOLD = (255, 200, 40)
ORANGE = (246, 128, 24)
SWAN = (250, 250, 250)
SWAN_S = (200, 210, 230)
SEA = (40, 120, 230)
SEA_L = (120, 196, 255)
SEA_D = (24, 70, 170)
MOON = (255, 240, 120)
MOON_D = (236, 176, 30)


def blossom(n):
    img = pix.layer(n, n)
    c = (n - 1) / 2 + 0.5
    d = 0.25 * n
    r = 0.205 * n
    petals = []
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        px, py = c + d * math.cos(a), c + 0.03 * n + d * math.sin(a)
        petals.append((px, py, a))
    body = pix.new_mask(n, n)
    for px, py, a in petals:
        body = pix.union(body, pix.ellipse_mask(n, n, (px - r, py - r, px + r, py + r)))
    # small notch at the tip of every petal (only where there is room)
    if n >= 20:
        for px, py, a in petals:
            tx, ty = c + (d + r) * math.cos(a), c + 0.03 * n + (d + r) * math.sin(a)
            k = 0.07 * n
            notch = pix.polygon_mask(n, n, [
                (tx + k * math.cos(a + 2.3), ty + k * math.sin(a + 2.3)),
                (tx - 2.2 * k * math.cos(a), ty - 2.2 * k * math.sin(a)),
                (tx + k * math.cos(a - 2.3), ty + k * math.sin(a - 2.3)),
                (tx + 2 * k * math.cos(a), ty + 2 * k * math.sin(a))])
            body = pix.minus(body, notch)
    pix.paint(img, body, PINK)
    # lighter petal middles
    for px, py, a in petals:
        rr = r * 0.5
        qx, qy = px + 0.15 * r * math.cos(a), py + 0.15 * r * math.sin(a)
        pix.paint(img, pix.inter(body, pix.ellipse_mask(n, n, (qx - rr, qy - rr, qx + rr, qy + rr))), PINK_L)
    # darker lines between the petals
    for px, py, a in petals:
        b = a + math.pi / 5
        x0, y0 = c + 0.5 + 0.10 * n * math.cos(b), c + 0.03 * n + 0.5 + 0.10 * n * math.sin(b)
        x1, y1 = c + 0.5 + 0.30 * n * math.cos(b), c + 0.03 * n + 0.5 + 0.30 * n * math.sin(b)
        line = pix.new_mask(n, n)
        ImageDraw.Draw(line).line([(x0 - 0.5, y0 - 0.5), (x1 - 0.5, y1 - 0.5)], fill=255)
        if n >= 20:
            pix.paint(img, pix.inter(body, line), PINK_D)
    cr = 0.12 * n
    cy = c + 0.03 * n
    heart = pix.ellipse_mask(n, n, (c - cr, cy - cr, c + cr, cy + cr))
    pix.paint(img, heart, GOLD)
    if n >= 20:
        pix.paint(img, pix.inner_line(heart), ORANGE)
    else:
        pix.put(img, int(c), int(cy), ORANGE)
    return pix.outlined(img)


def swan(n):
    img = pix.layer(n, n)
    s = n / 24.0

    def P(x, y):
        return (x * s, y * s)

    def spline(pts, steps=24):
        out = []
        for i in range(len(pts) - 1):
            (x0, y0), (x1, y1) = pts[i], pts[i + 1]
            for j in range(steps):
                t = j / steps
                out.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
        out.append(pts[-1])
        return out

    body = pix.ss_mask(n, n, lambda d, k: (
        d.ellipse([7 * s * k, 13 * s * k, 22 * s * k, 21 * s * k], fill=255),
        d.polygon([(x * k, y * k) for x, y in (P(15, 14), P(23, 9), P(22.5, 16), P(17, 18.5))], fill=255)))
    path = spline([(10, 16), (7.2, 13), (6.6, 10), (7.6, 7.4), (8.4, 5.2), (7.6, 3.4)])
    neck = pix.ss_mask(n, n, lambda d, k: [
        d.ellipse([(x - 1.55) * s * k, (y - 1.55) * s * k, (x + 1.55) * s * k, (y + 1.55) * s * k], fill=255)
        for x, y in path])
    head = pix.ellipse_mask(n, n, P(4.6, 1.2) + P(9.4, 5.4))
    beak = pix.polygon_mask(n, n, [P(5.2, 2.2), P(1.0, 4.6), P(5.4, 4.6)])
    whole = pix.union(body, neck, head)
    pix.paint(img, whole, SWAN)
    belly = pix.minus(body, pix.shift(body, 0, -max(1, round(2 * s))))
    pix.paint(img, belly, SWAN_S)
    wing = pix.ss_mask(n, n, lambda d, k: d.arc([11 * s * k, 11 * s * k, 20 * s * k, 18 * s * k],
                                                    30, 170, fill=255, width=max(1, int(1.2 * s * k))))
    pix.paint(img, pix.inter(wing, body), SWAN_S)
    pix.paint(img, beak, ORANGE)
    ex, ey = int(6.8 * s), int(2.8 * s)
    pix.put(img, ex, ey, INK)
    if n >= 20:
        pix.put(img, ex, ey + 1, INK)
    return pix.outlined(img)


def waves(n):
    img = pix.layer(n, n)
    bands = 3
    th = max(2, round(n * 0.13))
    gap = (n - 4 - bands * th) / (bands - 1) if bands > 1 else 0
    amp = n * 0.075
    for b in range(bands):
        y0 = 2 + b * (th + gap) + th / 2
        pts = []
        for i in range(0, 41):
            x = 1.5 + (n - 3) * i / 40
            y = y0 + amp * math.sin((x / n) * 2 * math.pi * 2.0 + 0.6)
            pts.append((x, y))
        m = pix.ss_mask(n, n, lambda d, k, pts=pts: d.line([(x * k, y * k) for x, y in pts],
                                                          fill=255, width=int(th * k), joint="curve"))
        band = pix.layer(n, n)
        pix.paint(band, m, SEA if b != 1 else SEA_L if n < 20 else SEA)
        top = pix.minus(m, pix.shift(m, 0, 1))
        pix.paint(band, top, SEA_L if b != 1 else (230, 246, 255))
        bottom = pix.minus(m, pix.shift(m, 0, -1))
        if n >= 20:
            pix.paint(band, bottom, SEA_D)
        img.alpha_composite(band)
    return pix.outlined(img)


def crescent(n):
    img = pix.layer(n, n)
    c = n / 2
    r = n * 0.43
    disc = pix.ellipse_mask(n, n, (c - r, c - r, c + r, c + r))
    cut_r = r * 0.86
    ox, oy = c + r * 0.52, c - r * 0.30
    cut = pix.ellipse_mask(n, n, (ox - cut_r, oy - cut_r, ox + cut_r, oy + cut_r))
    moon = pix.minus(disc, cut)
    pix.paint(img, moon, MOON)
    # shading on the lower outer rim
    low = pix.minus(moon, pix.shift(moon, -1, -1))
    pix.paint(img, low, MOON_D)
    if n >= 20:
        pix.paint(img, pix.minus(moon, pix.shift(moon, -2, -2)), MOON_D)
        pix.paint(img, pix.minus(pix.minus(moon, pix.shift(moon, -1, -1)), low), MOON_D)
    # a small twinkle in the crook
    sx, sy = int(ox + cut_r * 0.15), int(oy + cut_r * 0.55)
    star = (250, 250, 250)
    if n >= 20:
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            pix.put(img, sx + dx, sy + dy, star)
    else:
        pix.put(img, sx, sy, star)
    return pix.outlined(img)


DRAW = {"blossom": blossom, "swan": swan, "waves": waves, "crescent": crescent}


def symbol(name, n):
    return DRAW[name](n)
