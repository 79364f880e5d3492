"""Contact sheet of every picture, for looking at the art in one place.

Every panel tile enlarged 2x with its code, every sprite frame with its
index, the signs, counters, symbols, header, title, ending picture, icons
and cursor.
"""
import sys
from PIL import Image, ImageDraw

import fonts
import pix

BG = (72, 76, 96)
LABEL = (250, 236, 160)
HEAD = (255, 255, 255)


class Sheet:
    def __init__(self, width):
        self.w = width
        self.items = []      # (image, x, y)
        self.texts = []      # (text, x, y, colour)
        self.y = 8

    def heading(self, text):
        self.y += 6
        self.texts.append((text, 8, self.y, HEAD, 2))
        self.y += 22

    def grid(self, frames, cell_w, cell_h, scale, labels, per_row):
        x0 = 8
        for i, f in enumerate(frames):
            r, c = divmod(i, per_row)
            x = x0 + c * (cell_w * scale + 6)
            y = self.y + r * (cell_h * scale + 14)
            self.items.append((pix.scale_nn(f, scale), x, y))
            self.texts.append((str(labels[i]), x, y + cell_h * scale + 2, LABEL, 1))
        rows = (len(frames) + per_row - 1) // per_row
        self.y += rows * (cell_h * scale + 14) + 4

    def row(self, images, scale=1, gap=12):
        x = 8
        h = 0
        for im in images:
            big = pix.scale_nn(im, scale)
            self.items.append((big, x, self.y))
            x += big.width + gap
            h = max(h, big.height)
        self.y += h + 8

    def render(self):
        img = Image.new("RGB", (self.w, self.y + 8), BG)
        for im, x, y in self.items:
            img.paste(im.convert("RGB"), (x, y))
        for text, x, y, col, scale in self.texts:
            m = pix.text_mask(text, fonts.SMALL, scale)
            img.paste(col, (x, y), m)
        return img


def frames_of(strip, w, h, count):
    return [strip.crop((i * w, 0, (i + 1) * w, h)) for i in range(count)]


def status_line(P, hiscore, score, lives, time, stage):
    """The header with the counters written over it where the game puts them."""
    out = Image.new("RGB", (321, 35), (0, 0, 0))
    out.paste(P("header.png"), (0, 0))
    small, big = P("counter2.png"), P("counterl2.png")

    def write(strip, w, h, alphabet, text, x, y):
        for i, ch in enumerate(text):
            k = alphabet.index(ch)
            out.paste(strip.crop((k * w, 0, (k + 1) * w, h)), (x + i * w, y))

    for value, x, y in ((hiscore, 114, 0), (score, 114, 19), (lives, 274, 0), (time, 274, 19)):
        write(small, 8, 16, "0123456789", str(value), x, y)
    write(big, 11, 15, "0123456789-", str(stage) if stage else "-", 26 if stage >= 10 else 32, 10)
    return out


def build(pics, icondir):
    P = lambda n: Image.open("%s/%s" % (pics, n)).convert("RGB")
    s = Sheet(23 * (64 + 6) + 16)
    y11 = P("y11.png")
    s.heading("PANELS  y11.png  (code under each tile)")
    tiles = [y11.crop(((c % 23) * 32, (c // 23) * 32, (c % 23 + 1) * 32, (c // 23 + 1) * 32)) for c in range(92)]
    s.grid(tiles, 32, 32, 2, list(range(92)), 23)
    s.heading("CREATURE  ororo1.png")
    s.grid(frames_of(P("ororo1.png"), 32, 32, 32), 32, 32, 2, list(range(32)), 23)
    for i in (1, 2, 3):
        s.heading("ENEMY  moe%d.png" % i)
        s.grid(frames_of(P("moe%d.png" % i), 32, 32, 16), 32, 32, 2, list(range(16)), 23)
    s.heading("SIGNS  logosf.png  logosf1.png  smllogos.png")
    s.row([P("logosf.png")], 1)
    s.row([P("logosf1.png"), P("smllogos.png")], 2)
    s.heading("HEADER  COUNTERS  SYMBOLS")
    s.row([P("header.png")], 3)
    s.row([P("counter2.png"), P("counterl2.png"), P("qcfg.png"), P("panelshd.png")], 4)
    # the counters as a player reads them, at x1 and x3
    line = status_line(P, 50000, 17520, 3, 55, 17)
    s.row([line, pix.scale_nn(line, 3), status_line(P, 123456, 71, 1, 7, 0)], 1)
    s.heading("TITLE  ALL CLEAR  ICONS  CURSOR")
    s.row([P("title1.png"), pix.scale_nn(P("allclear.png"), 1)], 2)
    icons = [Image.open("%s/hicolor/%dx%d/apps/quillane.png" % (icondir, n, n)).convert("RGB")
             for n in (16, 32, 48, 64, 128, 256)]
    s.row(icons + [pix.scale_nn(P("icon.png"), 2), pix.scale_nn(P("hand.png"), 4)], 1)
    s.heading("FILE TYPES  stage (.qst)  replay (.qrp)")
    mime = []
    for name in ("application-x-quillane-stage", "application-x-quillane-replay", "application-x-quillane-pack"):
        for n in (16, 32, 48, 64, 128):
            im = Image.open("%s/hicolor/%dx%d/mimetypes/%s.png" % (icondir, n, n, name)).convert("RGBA")
            ground = Image.new("RGBA", im.size, BG + (255,))
            ground.alpha_composite(im)
            mime.append(ground)
    s.row(mime, 1)
    return s.render()


if __name__ == "__main__":
    pix.save(build(sys.argv[1], sys.argv[2]), sys.argv[3])
