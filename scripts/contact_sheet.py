#!/usr/bin/python3
"""Lays every level's first screen (docs/screenshots/levels/NN_name.png, drawn by
scripts/level_pictures.sh) side by side, in play order, into docs/screenshots/levels/contact_sheet.png,
so the whole catalogue can be looked over at a glance. Needs python3-pil."""
import json
import math
import sys
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent.parent
PICTURES = ROOT / "docs/screenshots/levels"
COLUMNS = 11
SCALE = 4  # each first screen at a quarter of its size
GAP = 6
BACKGROUND = (40, 44, 52)


def level_names():
    with open(ROOT / "data/assets/level_list.json", encoding="utf-8") as f:
        return [entry.split("/")[-1] for entry in json.load(f)["fields"]["entitys"]]


def main():
    names = level_names()
    files = [PICTURES / f"{n:02d}_{name}.png" for n, name in enumerate(names, start=1)]
    missing = [f.name for f in files if not f.exists()]
    if missing:
        sys.exit(f"contact_sheet: no first screen for {len(missing)} levels in {PICTURES}: {', '.join(missing)}"
                 " (run scripts/level_pictures.sh first)")
    tiles = []
    for f in files:
        with Image.open(f) as picture:
            tiles.append(picture.convert("RGB").resize((picture.width // SCALE, picture.height // SCALE), Image.LANCZOS))
    width, height = tiles[0].size
    rows = math.ceil(len(tiles) / COLUMNS)
    sheet = Image.new("RGB", (COLUMNS * (width + GAP) + GAP, rows * (height + GAP) + GAP), BACKGROUND)
    for i, tile in enumerate(tiles):
        sheet.paste(tile, (GAP + (i % COLUMNS) * (width + GAP), GAP + (i // COLUMNS) * (height + GAP)))
    out = PICTURES / "contact_sheet.png"
    sheet.save(out, optimize=True)
    print(f"laid {len(tiles)} first screens into {out.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
