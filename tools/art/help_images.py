"""Cut the panel tiles and a few sprite frames the help page shows.

help/images/panel-NN.png   panel code NN from y11.png (32 x 32), every code the
                           stage editor's palette offers (0..70)
help/images/creature.png   the creature walking down
help/images/enemy-*.png    the three enemies
Sprite frames keep their pure white ground, which the help page shows on
a white card.
"""
import os
import sys
from PIL import Image

import pix

PANELS = range(0, 71)


def main(pics, outdir):
    os.makedirs(outdir, exist_ok=True)
    y11 = Image.open(os.path.join(pics, "y11.png")).convert("RGB")
    for c in PANELS:
        tile = y11.crop(((c % 23) * 32, (c // 23) * 32, (c % 23 + 1) * 32, (c // 23 + 1) * 32))
        pix.save(tile, os.path.join(outdir, "panel-%02d.png" % c))
    ororo = Image.open(os.path.join(pics, "ororo1.png")).convert("RGB")
    pix.save(ororo.crop((4 * 32, 0, 5 * 32, 32)), os.path.join(outdir, "creature.png"))
    for i, name in enumerate(("green", "yellow", "red")):
        m = Image.open(os.path.join(pics, "moe%d.png" % (i + 1))).convert("RGB")
        pix.save(m.crop((0, 0, 32, 32)), os.path.join(outdir, "enemy-%s.png" % name))
    for name in ("qcfg.png", "header.png", "title1.png", "icon.png"):
        Image.open(os.path.join(pics, name)).convert("RGB").save(os.path.join(outdir, name))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
